#!/usr/bin/env bash
# The real program on a real X server: first start in an empty folder, the window and its
# options file, a screenshot of the panel, a second start, and closing.
set -euo pipefail
program=$1
x_close=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/brassleaf-e2e.XXXXXX")
server_pid=""
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "e2e: $*" >&2; exit 1; }
# Closes the window as its close box would and waits for the program to end; answers its status.
close_and_wait() {
  "$x_close" "$window"
  local status
  set +e
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$app_pid"
  status=$?
  set -e
  app_pid=""
  return "$status"
}
# Starts the program and waits for its window.
start_and_find() {
  "$program" >>"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Brassleaf$' | head -n 1) || fail "no window"
  sleep 0.5
}


# A display of our own, and instance files of our own, so nothing else running interferes.
for n in $(seq 90 120); do
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  server_pid=$!
  export DISPLAY=":$n"
  break
done
[[ -n "$server_pid" ]] || fail "no free display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
export XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
mkdir -p "$XDG_RUNTIME_DIR" "$TMPDIR" "$work/account"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

cd "$work/account"
start_and_find

# The window: top left, 800 x 600.
info=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
w=$(awk '/Width:/ {print $2}' <<<"$info")
h=$(awk '/Height:/ {print $2}' <<<"$info")
[[ "$x,$y,$w,$h" == "0,0,800,600" ]] || fail "window at $x,$y size ${w}x$h"

# The options file of a first start.
options() { od -An -t d4 -v Options.dta | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
[[ "$(options)" == "0 1 0 0 800 600" ]] || fail "Options.dta holds $(options)"

# The panel: the black outline starts below the menu bar; inside it the light grey and white
# edges, and the two dark grey separator lines.
shot="$work/shot.png"
pixel() { convert "$shot" -crop "1x1+$1+$2" txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
# A slow machine may not have painted yet: look again for a few seconds.
top=""
for _ in $(seq 20); do
  import -window root "$shot"
  for yy in $(seq 0 60); do
    if [[ "$(pixel 400 "$yy")" == "#000000" ]]; then top=$yy; break; fi
  done
  [[ -n "$top" ]] && break
  sleep 0.25
done
[[ -n "$top" ]] || fail "no panel outline in the screenshot"
check() {
  local got
  got=$(pixel "$1" "$2")
  [[ "${got^^}" == "$3" ]] || fail "pixel $1,$2 is $got, not $3"
}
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

# A second start brings the first forward and ends with -1, touching no file.
before=$(stat -c '%Y %s' Options.dta)
set +e
timeout 15 "$program" >"$work/second.log" 2>&1
status=$?
set -e
[[ $status -eq 255 ]] || fail "second start ended with $status"
[[ "$(stat -c '%Y %s' Options.dta)" == "$before" ]] || fail "second start touched Options.dta"
kill -0 "$app_pid" 2>/dev/null || fail "the first instance is gone"

# Closing the window ends the program with 0 and writes the options.
close_and_wait || fail "closing ended with $?"
[[ "$(options)" == "0 1 0 0 800 600" ]] || fail "Options.dta after closing holds $(options)"
# The next start comes back as stored: here maximised, with its restored rectangle kept.
printf '\x01\x00\x00\x00\x03\x00\x00\x00\x0a\x00\x00\x00\x14\x00\x00\x00\x20\x03\x00\x00\x58\x02\x00\x00' >Options.dta
start_and_find
for _ in $(seq 40); do
  info=$(xwininfo -id "$window")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  [[ "${w}x$h" == "1024x768" ]] && break
  sleep 0.1
done
[[ "${w}x$h" == "1024x768" ]] || fail "maximised window is ${w}x$h"
shot="$work/shot2.png"
for _ in $(seq 20); do
  import -window root "$shot"
  [[ "$(pixel 112 $((top + 100)))" == "#000000" ]] && break
  sleep 0.25
done
# The panel is centred: its outline at (1024 - 800) / 2 = 112, grey background beside it.
check 112 $((top + 100)) "#000000"
check 50 $((top + 100)) "#C0C0C0"
close_and_wait || fail "closing the maximised window ended with $?"
[[ "$(options)" == "1 3 10 20 800 600" ]] || fail "Options.dta after the maximised run holds $(options)"

echo "e2e: window, options, panel pixels, second start, closing and the maximised restart all as expected"
