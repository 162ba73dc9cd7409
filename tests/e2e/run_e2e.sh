#!/usr/bin/env bash
# The real program on a real X server, bare or under a window manager, used as a person would:
# the first start in an empty folder answers the three questions of a new account, three
# transactions are typed (one dated before another) and the file is checked byte by byte; then
# a start that opens the account again, the window and its options file, the panel's pixels, a
# second instance, closing, and a maximised restart (restored again where a window manager can);
# then reconciling, balancing, views, a date format kept over a restart, and printing to PDF;
# then a second account made from the File menu, and an imported one opened from the list.
#   run_e2e.sh bare|openbox PROGRAM X_WINDOW EXPORT IMPORT
set -euo pipefail
desktop=$1
program=$2
x_window=$3
export_tool=$4
import_tool=$5

work=$(mktemp -d "${TMPDIR:-/tmp}/brassleaf-e2e.XXXXXX")
server_pid=""
wm_pid=""
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "e2e ($desktop): $*" >&2
  # E2E_SHOT=FILE keeps a picture of the screen as the failure left it.
  [[ -n "${E2E_SHOT:-}" && -n "${DISPLAY:-}" ]] && import -window root "$E2E_SHOT" 2>/dev/null
  [[ -s "$work/app.log" ]] && sed 's/^/  app: /' "$work/app.log" >&2
  [[ -s "$work/xclip.log" ]] && sed 's/^/  xclip: /' "$work/xclip.log" | tail -3 >&2
  exit 1
}
# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds; fails when SECONDS pass first.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# The server picks a free display and tells us which, so nothing else running can collide.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server_pid=$!
read -r -t 15 -u "$display_fd" display_number || fail "Xvfb did not start"
exec {display_fd}<&-
export DISPLAY=":$display_number"
export XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR" "$TMPDIR" "$HOME" "$work/account"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

if [[ "$desktop" == openbox ]]; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
  wait_for 15 wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
fi

# The geometry of the program's client window, as "x y width height" on the screen, and of the
# frame the window manager put around it (the same without one).
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
frame_origin() {
  local info
  info=$(xwininfo -id "$window")
  local ax ay rx ry
  ax=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  ay=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  rx=$(awk '/Relative upper-left X/ {print $4}' <<<"$info")
  ry=$(awk '/Relative upper-left Y/ {print $4}' <<<"$info")
  echo "$((ax - rx)) $((ay - ry))"
}
size_is() { [[ "$(geometry | cut -d' ' -f3,4)" == "$1 $2" ]]; }
maximised_state() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_HORZ'; }
running() { kill -0 "$app_pid" 2>/dev/null; }
stopped() { ! running; }

# Starts the program and waits for its window.
start_and_find() {
  "$program" >>"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Brassleaf' | head -n 1) || fail "no window"
}
# A dialog or message box of the program whose title matches $1: a visible window of the
# program other than its main window. Its id goes to $dialog.
dialog_up() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [[ "$w" == "$window" ]] && continue
    [[ "$(xdotool getwindowname "$w" 2>/dev/null)" =~ $1 ]] || continue
    dialog=$w
    return 0
  done
  return 1
}
# Answers the dialog titled $1: its entry's text replaced by $2 (when given), then Return.
answer() {
  dialog=""
  wait_for 15 dialog_up "$1" || fail "no dialog \"$1\""
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  if [[ $# -ge 2 ]]; then
    xdotool key --delay 20 End $(printf 'BackSpace %.0s' $(seq 16))
    xdotool type --delay 30 "$2"
  fi
  xdotool key Return
  wait_for 10 gone_window "$dialog" || fail "dialog \"$1\" stayed up"
}
gone_window() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
title_is() { [[ "$(xdotool getwindowname "$window")" == "$1" ]]; }
keys() { xdotool key --delay 40 "$@"; }
# A menu of the program is open: a visible override-redirect window of its own, the popup.
menu_open() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
# Chooses from a menu as a person does: Alt and the menu's letter, then, once the menu shows,
# the keys "$@" (an item's letter), so that no key can reach the register before the menu.
choose() {  # menu-letter keys...
  keys "alt+$1"
  if ! wait_for 3 menu_open; then
    # Without a window manager, the focus can be left following the pointer as a dialog ends,
    # and the toolkit then has no active window to take Alt's shortcut: a person would click
    # the window; the focus is moved to the root and back to it, and Alt pressed once more.
    echo "e2e ($desktop): alt+$1 opened no menu; the focus was on $(xdotool getwindowfocus 2>&1)" >&2
    timeout 3 xdotool windowfocus --sync "$(xdotool search --maxdepth 0 --name "" | head -n 1)" 2>/dev/null || true
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
    keys "alt+$1"
    wait_for 10 menu_open || fail "the menu of alt+$1 did not open"
  fi
  shift
  keys "$@"
}
typed() { xdotool type --delay 30 "$1"; }
# Closes the window as its close box would and waits for the program to end; answers its status.
close_and_wait() {
  "$x_window" close "$window"
  wait_for 15 stopped || fail "the program did not end after closing"
  local status
  set +e
  wait "$app_pid"
  status=$?
  set -e
  app_pid=""
  return "$status"
}

# The client area's pixels, shot from the window itself so that a frame does not move them.
shot="$work/shot.png"
pixel() { convert "$shot" -crop "1x1+$1+$2" txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
# The panel's black outline below the menu bar: its top row on the shot (a slow machine may
# not have painted yet, so the shot is taken again until it shows).
top=""
find_panel_top() {
  import -window "$window" "$shot" || return 1
  local yy
  for yy in $(seq 0 60); do
    if [[ "$(pixel "$1" "$yy")" == "#000000" ]]; then top=$yy; return 0; fi
  done
  return 1
}
check() {
  local got
  got=$(pixel "$1" "$2")
  [[ "${got^^}" == "$3" ]] || fail "pixel $1,$2 is $got, not $3"
}

cd "$work/account"

# ---- A new user: the three questions of a new account, then three transactions. ----
start_and_find
if [[ "$desktop" == openbox ]]; then
  # A captioned dialog tells the window manager which decorations it has: a title and a
  # border, no minimise (0x20) and no maximise (0x40) box.
  wait_for 15 dialog_up '^Create New Account$' || fail "no creation dialog"
  hints=$(xprop -id "$dialog" _MOTIF_WM_HINTS | sed 's/.*= //')
  IFS=', ' read -r mwm_flags _ mwm_decorations _ <<<"$hints"
  (( (mwm_flags & 2) && (mwm_decorations & 8) && !(mwm_decorations & 0x60) )) ||
    fail "the dialog asks for decorations $hints"
fi
answer '^Create New Account$' "Household"
answer '^Create New Account$' "1000.00"
answer '^Create New Account$' "12/01/26"
answer '^Create New Account$'  # "You will now need to enter any outstanding transactions..."
wait_for 10 title_is "Brassleaf - [Household]" || fail "title is $(xdotool getwindowname "$window")"
# The title comes before the save that adds the opening balance: wait for that.
file_holds() { [[ $(stat -c %s "$1") -eq $2 ]]; }
wait_for 10 file_holds BRASS1.BLF 256 || fail "a new account's file holds $(stat -c %s BRASS1.BLF) bytes"
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The focus is in the Date field of the first transaction. Each row is left with Down, which
# stores and saves it; the second is dated before the first, so the save must reorder them.
typed "12/10/26"; keys Tab; typed "101"; keys Tab; typed "Groceries"; keys Tab; typed "42.50"; keys Down
typed "12/05/26"; keys Tab Tab; typed "Paycheque"; keys Tab Tab; typed "1500"; keys Down
typed "12/15/26"; keys Tab; typed "102"; keys Tab; typed "Rent"; keys Tab; typed "800"; keys Down
size_is_bytes() { [[ $(stat -c %s BRASS1.BLF) -eq $1 ]]; }
wait_for 10 size_is_bytes 640 || fail "the account holds $(stat -c %s BRASS1.BLF) bytes, not 640"
close_and_wait || fail "closing the new account ended with $?"
# Header, opening balance, and the three in date order with their running balances.
expected='Reconciled,Date,Num,Description,Payment,Deposit,Balance
R,2026-12-01,,OPENING BALANCE,0.00,1000.00,1000.00
,2026-12-05,,Paycheque,0.00,1500.00,2500.00
,2026-12-10,101,Groceries,42.50,0.00,2457.50
,2026-12-15,102,Rent,800.00,0.00,1657.50'
got=$("$export_tool" --format csv --view all BRASS1.BLF 2>&1 | tr -d '\r')
[[ "$got" == "$expected" ]] || fail "the account exports as:
$got"
[[ "$(head -c 2 BRASS1.BLF | od -An -tx1 | tr -d ' ')" == "fe00" ]] || fail "no signature"
[[ "$(dd if=BRASS1.BLF bs=1 skip=2 count=9 2>/dev/null)" == "Household" ]] || fail "the header holds no name"
rm Options.dta

# ---- The next start opens the account through the intro screen. ----
start_and_find
answer '^(brassleaf)?$'  # the intro screen, untitled: "Open Existing Account" is its default button
answer '^Open Existing Account$'
wait_for 10 title_is "Brassleaf - [Household]" || fail "the account did not open again"

# The window: 800 x 600, its frame at the top left of the screen.
wait_for 10 size_is 800 600 || fail "window is $(geometry)"
[[ "$(frame_origin)" == "0 0" ]] || fail "window's frame at $(frame_origin)"

# The options file of a first start.
options() { od -An -t d4 -v Options.dta | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
[[ "$(options)" == "0 1 0 0 800 600" ]] || fail "Options.dta holds $(options)"

# The panel: the black outline, inside it the light grey and white edges, and the two dark
# grey separator lines.
wait_for 10 find_panel_top 400 || fail "no panel outline in the window"
check 0 $((top + 100)) "#000000"
check 1 $((top + 100)) "#C0C0C0"
check 2 $((top + 100)) "#FFFFFF"
check 400 $((top + 1)) "#C0C0C0"
check 400 $((top + 2)) "#FFFFFF"
check 799 $((top + 100)) "#000000"
check 798 $((top + 100)) "#808080"
check 400 $((top + 26)) "#808080"
check 400 $((top + 484)) "#808080"
check 400 $((top + 546)) "#000000"

# A second start brings the first forward, says so and ends with -1, touching no file.
before=$(stat -c '%Y %s' Options.dta)
set +e
timeout 15 "$program" >"$work/second.log" 2>&1
status=$?
set -e
[[ $status -eq 255 ]] || fail "second start ended with $status"
grep -qF "brassleaf: Brassleaf is already running; its window has been brought to the front." "$work/second.log" ||
  fail "second start did not say why it ended: $(cat "$work/second.log")"
[[ "$(stat -c '%Y %s' Options.dta)" == "$before" ]] || fail "second start touched Options.dta"
running || fail "the first instance is gone"

# Closing the window ends the program with 0 and writes the options.
close_and_wait || fail "closing ended with $?"
[[ "$(options)" == "0 1 0 0 800 600" ]] || fail "Options.dta after closing holds $(options)"

# The next start comes back as stored: maximised, with its restored rectangle kept.
printf '\x01\x00\x00\x00\x03\x00\x00\x00\x0a\x00\x00\x00\x14\x00\x00\x00\x20\x03\x00\x00\x58\x02\x00\x00' >Options.dta
start_and_find
answer '^(brassleaf)?$'
answer '^Open Existing Account$'
wide() { [[ "$(geometry | cut -d' ' -f3)" == 1024 ]]; }
wait_for 10 wide || fail "maximised window is $(geometry)"
if [[ "$desktop" == openbox ]]; then
  wait_for 5 maximised_state || fail "the window manager does not hold the window maximised"
fi
# The panel is centred: its outline at (1024 - 800) / 2 = 112, grey background beside it.
wait_for 10 find_panel_top 112 || fail "no centred panel in the maximised window"
check 112 $((top + 100)) "#000000"
check 50 $((top + 100)) "#C0C0C0"

if [[ "$desktop" == openbox ]]; then
  # The window manager's restore gives back the restored rectangle, and the next start has it.
  "$x_window" restore "$window"
  wait_for 10 size_is 800 600 || fail "restored window is $(geometry)"
  frame_at() { [[ "$(frame_origin)" == "10 20" ]]; }
  wait_for 5 frame_at || fail "restored window's frame at $(frame_origin)"
  # The restore is not taken for a border drag that the size rule then undoes: the size holds
  # for longer than the restore's own resizes take (a mistaken undo follows within that).
  sleep 0.6
  size_is 800 600 || fail "restored window changed to $(geometry)"
  close_and_wait || fail "closing the restored window ended with $?"
  [[ "$(options)" == "1 1 10 20 800 600" ]] || fail "Options.dta after the restored run holds $(options)"
else
  close_and_wait || fail "closing the maximised window ended with $?"
  [[ "$(options)" == "1 3 10 20 800 600" ]] || fail "Options.dta after the maximised run holds $(options)"
fi

# ---- Every day use: reconcile, balance, views, date formats, printing. ----
start_and_find
answer '^(brassleaf)?$'
answer '^Open Existing Account$'
wait_for 10 title_is "Brassleaf - [Household]" || fail "the account did not open for the menus"
xdotool windowfocus --sync "$window" 2>/dev/null || true
# Client coordinates of a register field: the R column of row 0 of the restored window.
origin=$(geometry)
click_field() {  # row column-x
  local ox oy ow
  read -r ox oy ow _ <<<"$origin"
  local left=$(( ow > 800 ? (ow - 800) / 2 : 0 ))  # a maximised window centres the register
  xdotool mousemove --sync $((ox + left + $2)) $((oy + top + 27 + 24 * $1 + 10)) click 1
}
# The text of the message box titled $1, copied as a user would (Ctrl+C), then closed with Return.
message_text() {
  dialog=""
  wait_for 15 dialog_up "$1" || fail "no message \"$1\""
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$dialog" ]]; }
  wait_for 5 has_focus || true
  printf '' | xclip -selection clipboard >/dev/null 2>&1  # its server must not hold our output
  local text=""
  xdotool key --delay 50 ctrl+c
  for _ in $(seq 40); do
    text=$(xclip -o -selection clipboard 2>>"$work/xclip.log" || true)
    [[ -n "$text" ]] && break
    sleep 0.05
  done
  xdotool key Return
  wait_for 10 gone_window "$dialog" || fail "message \"$1\" stayed up"
  printf '%s' "$text"
}
# The Current view shows the three transactions; the first two are marked R and leave it.
click_field 0 12; typed "R"; keys Down
click_field 0 12; typed "R"; keys Down
reconciled() { [[ "$("$export_tool" --format csv BRASS1.BLF | grep -c '^R,')" == 3 ]]; }
wait_for 10 reconciled || fail "the two marks were not saved"
# Balancing: the marked total is 1,000.00 + 1,500.00 - 42.50.
balance_with() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  choose e b
  answer '^Balance Brassleaf$'  # "Have you typed the letter R...?": Yes
  answer '^Balance Brassleaf$' "$1"
  message_text '^Balance Brassleaf$'
}
told=$(balance_with "2457.50")
[[ "$told" == *"Your account balanced."* ]] || fail "balancing the right balance told: $told"
told=$(balance_with "2500")
[[ "$told" == *"Your account did not balance."*"The difference is \$  42.50."* ]] ||
  fail "balancing a wrong balance told: $told"
# The All view, and the date format YY/MM/DD from the Options menu's submenu.
choose v a
choose o Return Down Down Return
# Printing to a PDF file: all transactions, the desktop's dialog, then the pages.
choose f p
answer '^Print Range$'
answer '^Print$'
pdf="Brassleaf - Household.pdf"
printed() { [[ -s "$pdf" ]]; }
wait_for 20 printed || fail "no PDF was printed"
text=$(pdftotext -layout "$pdf" - 2>/dev/null)
[[ "$text" == *"Household"* && "$text" == *"Rent"* && "$text" == *"1,657.50"* && "$text" == *"Page 1 of 1"* ]] ||
  fail "the printed PDF holds: $text"

# ---- Printing a range: clicks at the Print Range dialog's controls, the range's own totals. ----
# Under openbox a dialog, a message box and the print dialog show no minimise or maximise box:
# neither is among the actions the window manager allows, nor in the Motif hints.
no_minimise_or_maximise() {  # window what
  [[ "$desktop" == openbox ]] || return 0
  local actions hints flags functions decorations
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  [[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || fail "$2 has no allowed actions: $actions"
  [[ "$actions" != *MINIMIZE* && "$actions" != *MAXIMIZE* ]] || fail "$2 may be minimised or maximised: $actions"
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //')
  IFS=', ' read -r flags functions decorations _ <<<"$hints"
  (( !((flags & 1) && (functions & 0x18)) && !((flags & 2) && (decorations & 0x60)) )) ||
    fail "$2 asks for minimise or maximise: $hints"
}
# Clicks the middle of the control of dialog $dialog at (x, y), w x h in template units: two
# pixels a unit from the top left of its client area.
click_control() {  # x y w h
  local dx dy
  read -r dx dy _ <<<"$(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')"
  xdotool mousemove --sync $((dx + 2 * $1 + $3)) $((dy + 2 * $2 + $4)) click 1
  sleep 0.1
}
click_range() { click_control 15 49 32 12; }
click_from() { click_control 79 48 33 12; }
click_to() { click_control 79 63 33 12; }
retype() { keys End $(printf 'BackSpace %.0s' $(seq 10)); typed "$1"; }
# Prints what the Print Range dialog is given by the commands "$@" (run with the dialog up) and
# answers the PDF's text.
print_range() {
  rm -f "$pdf"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  choose f p
  dialog=""
  wait_for 15 dialog_up '^Print Range$' || fail "no Print Range dialog (for $1)"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  no_minimise_or_maximise "$dialog" "the Print Range dialog"
  "$@"
  keys Return
  wait_for 10 gone_window "$dialog" || fail "the Print Range dialog stayed up"
  dialog=""
  wait_for 15 dialog_up '^Print$' || fail "no print dialog"
  no_minimise_or_maximise "$dialog" "the print dialog"
  answer '^Print$'
  wait_for 20 printed || fail "no PDF was printed of the range"
  pdftotext -layout "$pdf" - 2>/dev/null
}
# The amount on the PDF's line that begins with $2 (after the layout's spaces).
amount_on() { grep -E "^ *$2 " <<<"$1" | grep -oE '[-0-9,]+\.[0-9]{2}' | tail -n 1; }
# The dates typed where the clicks put the focus (the format is YY/MM/DD now): To first, then
# From, so that a click that missed its field shows. Typing a date chooses Range by itself.
typed_range() { click_to; retype "26/12/12"; click_from; retype "26/12/06"; }
text=$(print_range typed_range)
[[ "$(amount_on "$text" "Balance carried forward")" == "2,500.00" ]] || fail "the range carries in: $text"
[[ "$(amount_on "$text" "Ending Balance")" == "2,457.50" ]] || fail "the range ends with: $text"
[[ "$(amount_on "$text" "Account's Ending Balance")" == "1,657.50" ]] || fail "the account ends with: $text"
[[ "$(amount_on "$text" "Account's Opening Balance \(reconciled\)")" == "2,457.50" ]] ||
  fail "the account's reconciled balance: $text"
[[ "$text" == *Groceries* && "$text" != *Rent* && "$text" != *Paycheque* ]] || fail "the range holds: $text"
# A click on Range alone: the whole account as a range, its totals the range's and the account's.
text=$(print_range click_range)
[[ "$(amount_on "$text" "Ending Balance")" == "1,657.50" && "$text" == *"Account's Ending Balance"* ]] ||
  fail "Range clicked printed: $text"
# A refused date: its message box has neither box either; the dialog stays up for a better one.
refused_date() {
  local range_dialog=$dialog
  click_from; retype "26/13/45"; keys Return
  dialog=""
  wait_for 10 dialog_up '^Incorrect Date Format$' || fail "no message for a wrong From date"
  no_minimise_or_maximise "$dialog" "the date's message box"
  answer '^Incorrect Date Format$'
  dialog=$range_dialog
  xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable || fail "the Print Range dialog closed on a wrong date"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  click_from; retype "26/12/15"; click_to; retype "26/12/15"
}
text=$(print_range refused_date)
[[ "$(amount_on "$text" "Ending Balance")" == "1,657.50" && "$text" == *Rent* && "$text" != *Groceries* ]] ||
  fail "the range after a refused date printed: $text"
close_and_wait || fail "closing after the menus ended with $?"
[[ "$(options | cut -d' ' -f1)" == 2 ]] || fail "the date format was not kept: $(options)"
# The format is there after a restart: the focused Date field, copied as a user would.
start_and_find
answer '^(brassleaf)?$'
answer '^Open Existing Account$'
wait_for 10 title_is "Brassleaf - [Household]" || fail "the account did not open after the menus"
xdotool windowfocus --sync "$window" 2>/dev/null || true
printf '' | xclip -selection clipboard >/dev/null 2>&1
keys ctrl+c
shown=$(xclip -o -selection clipboard 2>/dev/null || true)
[[ "$shown" == "26/12/15" ]] || fail "the focused date shows \"$shown\", not 26/12/15"
close_and_wait || fail "the last close ended with $?"

# ---- Several accounts: a second one made from the File menu, and one the import made. ----
printf 'Date,Description,Amount\n2026-11-02,Interest,4.25\n' >"$work/savings.csv"
"$import_tool" --new JOINT-SAVINGS.BLF --name "Joint Savings" "$work/savings.csv" >"$work/import.log" 2>&1 ||
  fail "the import ended with $?: $(cat "$work/import.log")"
grep -q 'will not show' "$work/import.log" && fail "the import says the program will not list its account"
# Names are left for new accounts, so the intro screen comes; the list opens its first entry.
start_and_find
answer '^(brassleaf)?$'
answer '^Open Existing Account$'
wait_for 10 title_is "Brassleaf - [Household]" || fail "the first account did not open beside the others"
xdotool windowfocus --sync "$window" 2>/dev/null || true
choose f n
answer '^Create New Account$' "Second Checking"
answer '^Create New Account$' "250.00"
answer '^Create New Account$'  # today's date, as the dialog offers it
answer '^Create New Account$'  # "You will now need to enter any outstanding transactions..."
wait_for 10 title_is "Brassleaf - [Second Checking]" || fail "the second account is $(xdotool getwindowname "$window")"
wait_for 10 file_holds BRASS2.BLF 256 || fail "the second account is not BRASS2.BLF of 256 bytes"
# The imported account is listed last, after the program's own, and opens.
xdotool windowfocus --sync "$window" 2>/dev/null || true
choose f o
wait_for 15 dialog_up '^Open Existing Account$' || fail "no open list"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
keys End Return
wait_for 10 gone_window "$dialog" || fail "the open list stayed up"
wait_for 10 title_is "Brassleaf - [Joint Savings]" || fail "the imported account is $(xdotool getwindowname "$window")"
close_and_wait || fail "closing the imported account ended with $?"
got=$("$export_tool" --format csv BRASS2.BLF 2>&1 | tr -d '\r')
[[ "$got" == *"OPENING BALANCE,0.00,250.00,250.00"* ]] || fail "the second account exports as:
$got"
[[ "$("$export_tool" --format csv --view all BRASS1.BLF | grep -c ',Rent,')" == 1 ]] ||
  fail "the first account lost its transactions beside the others"

echo "e2e ($desktop): a new account with three transactions in date order, opened again; window, options, panel pixels, second start, closing and the maximised restart, balancing, views, date format, printing and several accounts as expected"
