#!/usr/bin/env bash
# Brassleaf's start beside a bare Qt window's, each from its exec to its first paint, on a private
# Xvfb display, in turns so that the machine's moods fall on both alike; prints the medians and
# their ratio (the target is at most 1.5x), with a third start beside them: the bare window
# writing one line, which shows what the toolkit's fonts cost any window that shows text.
#   bench/startup.sh [BUILD-FOLDER]
#   BENCH_STARTUP_ROUNDS=N: the starts of each program (21)
set -euo pipefail
export LC_NUMERIC=C
build=$(cd "${1:-build}" && pwd)
rounds=${BENCH_STARTUP_ROUNDS:-21}
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
  echo "startup: BENCH_STARTUP_ROUNDS must be a number of runs (1 or more), not '$rounds'" >&2
  exit 2
fi
program="$build/shell/brassleaf"
bare="$build/bench/brassleaf_bare_window"
sample="$build/tools/sample/brassleaf-sample"
for f in "$program" "$bare" "$sample"; do
  [[ -x "$f" ]] || { echo "startup: $f is not built" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "startup: Xvfb is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/brassleaf-startup.XXXXXX")
server_pid=""
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and says which, so nothing else running collides with it.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server_pid=$!
read -r -t 15 -u "$display_fd" display_number || { echo "startup: Xvfb did not start" >&2; exit 1; }
exec {display_fd}<&-
export DISPLAY=":$display_number" HOME="$work/home" BRASSLEAF_FIRST_PAINT=1
unset QT_QPA_PLATFORM
mkdir -p "$HOME" "$work/account"
cd "$work/account"
# What a new user's first start meets: the sample account beside the program's options.
"$sample" SAMPLE.BLF >/dev/null

# One start of "$@", in seconds from just before its exec to its first paint. Each start gets a
# runtime folder of its own, so that none finds the one before it (ended at its first paint,
# never released) still there.
start() {
  local runtime
  runtime=$(mktemp -d "$work/run.XXXXXX")
  local begin=$EPOCHREALTIME
  local said
  said=$(XDG_RUNTIME_DIR="$runtime" "$@" 2>"$work/stderr") || true
  [[ "$said" == "first paint "* ]] || {
    echo "startup: $* did not paint: $said $(cat "$work/stderr")" >&2
    exit 1
  }
  rm -rf "$runtime"
  python3 -c 'import sys; print(float(sys.argv[2]) - float(sys.argv[1]))' "$begin" "${said#first paint }"
}
# A first start of each, not counted, brings the libraries and fonts into the page cache.
start "$bare" >/dev/null
start "$bare" --text >/dev/null
start "$program" >/dev/null
bare_times=() text_times=() brassleaf_times=()
for ((i = 0; i < rounds; i++)); do
  bare_times+=("$(start "$bare")")
  text_times+=("$(start "$bare" --text)")
  brassleaf_times+=("$(start "$program")")
done
python3 - "$rounds" "${bare_times[@]}" "${text_times[@]}" "${brassleaf_times[@]}" <<'PY'
import statistics, sys
n = int(sys.argv[1])
runs = [float(t) for t in sys.argv[2:]]
bare, text, brassleaf = (statistics.median(runs[i * n:(i + 1) * n]) for i in range(3))
print(f"start to first paint on Xvfb, the median of {n} start{'s' if n > 1 else ''} each, in turns:")
print(f"  bare Qt window              {bare * 1000:7.1f} ms")
print(f"  bare window with one line   {text * 1000:7.1f} ms (the toolkit's font start: {(text - bare) * 1000:.1f} ms)")
print(f"  brassleaf                   {brassleaf * 1000:7.1f} ms, {brassleaf / bare:.2f}x the bare window "
      f"(target: at most 1.5x), {brassleaf / text:.2f}x the window with a line")
PY
