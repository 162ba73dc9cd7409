#!/usr/bin/env bash
# An install of the build into a scratch folder, checked as a desktop, man and a user meet it.
#   install_test.sh BUILD SOURCE VERSION HELP_FROM_PROGRAM
set -euo pipefail
build=$1 source=$2 version=$3 help_from_program=$4
for tool in desktop-file-validate man; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/stage prefix=/opt/brassleaf-test
root=$stage$prefix
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/brassleaf bin/brassleaf-export bin/brassleaf-import \
  libexec/brassleaf/brassleaf-start libexec/brassleaf/brassleaf-sample libexec/brassleaf/brassleaf-export-pdf; do
  [[ -x $root/$file ]] || fail "$file is not installed as a program"
done
for file in share/brassleaf/BRASSWIN.HLP share/applications/brassleaf.desktop \
  share/icons/hicolor/32x32/apps/brassleaf.png share/man/man1/brassleaf.1 \
  share/man/man1/brassleaf-export.1 share/man/man1/brassleaf-import.1; do
  [[ -f $root/$file ]] || fail "$file is not installed"
done
# The help lies where the installed program looks for it.
[[ -f $root/bin/$help_from_program/BRASSWIN.HLP ]] || fail "the program would look for its help in bin/$help_from_program"
cmp -s "$root/share/brassleaf/BRASSWIN.HLP" "$source/resources/BRASSWIN.HLP" || fail "the help is not the project's"

entry=$root/share/applications/brassleaf.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
grep -qx 'Icon=brassleaf' "$entry" || fail "the entry does not name the icon brassleaf"

for page in brassleaf brassleaf-export brassleaf-import; do
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$root/share/man/man1/$page.1" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man warns about $page(1): $warnings"
  text=$(MANWIDTH=80 man -E UTF-8 -l "$root/share/man/man1/$page.1" 2>/dev/null)
  [[ $text =~ $page\ +-\  && $text == *"Brassleaf $version"* && $text == *--version* ]] ||
    fail "$page(1) lacks its name, the version or --version"
done

for program in brassleaf brassleaf-export brassleaf-import; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/$program" --version) ||
    fail "$program --version fails"
  [[ $answer == "$program $version" ]] || fail "$program --version says \"$answer\""
done

# The entry starts the installed program through the launcher, in ~/Brassleaf with a sample
# account the first time; a stand-in program says where it was started.
read -r -a exec_line < <(sed -n 's/^Exec=//p' "$entry")
[[ ${#exec_line[@]} -eq 3 && ${exec_line[1]} == "$prefix/bin/brassleaf" ]] ||
  fail "the entry's Exec is not the launcher, the program and the sample maker: ${exec_line[*]}"
launcher=$stage${exec_line[0]} sample=$stage${exec_line[2]}
mkdir "$scratch/home"
printf '#!/bin/sh\npwd > "$HOME/started-in"\n' > "$scratch/program"
chmod +x "$scratch/program"
run_launcher() { (cd / && HOME=$scratch/home "$launcher" "$scratch/program" "$sample"); }
run_launcher || fail "the launcher fails"
[[ $(cat "$scratch/home/started-in" 2>/dev/null) == "$scratch/home/Brassleaf" ]] || fail "the program did not start in ~/Brassleaf"
[[ $("$root/bin/brassleaf-export" --format csv "$scratch/home/Brassleaf/SAMPLE.BLF" | wc -l) -gt 10 ]] ||
  fail "the new folder has no sample account"
# The installed tool finds its print helper.
"$root/bin/brassleaf-export" --format pdf --output "$scratch/sample.pdf" "$scratch/home/Brassleaf/SAMPLE.BLF" &&
  [[ $(head -c 5 "$scratch/sample.pdf") == %PDF- ]] || fail "the installed brassleaf-export writes no pdf"
rm "$scratch/home/Brassleaf/SAMPLE.BLF" "$scratch/home/started-in"
run_launcher || fail "the launcher fails in an existing folder"
[[ ! -e $scratch/home/Brassleaf/SAMPLE.BLF ]] || fail "the sample was made again in an existing folder"
[[ -e $scratch/home/started-in ]] || fail "the program did not start the second time"

# Uninstalled, nothing of Brassleaf's is left; the shared folders stay.
DESTDIR=$stage bash "$source/scripts/uninstall" "$build" "$prefix" >/dev/null
left=$(cd "$stage" && find . -not -type d)
[[ -z $left ]] || fail "uninstall left: $left"
[[ -z $(cd "$root" && find . -name '*brassleaf*') ]] || fail "uninstall left Brassleaf's folders"
[[ -d $root/bin && -d $root/share/man/man1 ]] || fail "uninstall removed shared folders"

exit $((failures > 0))
