#!/bin/sh
# The windowed main menu under Xvfb with the SDL backend and Mesa's software GL: frames a second
# and the process's CPU time per wall second, with the main thread pinned to one processor
# before the window and its graphics device are made (as the engine once did) against the
# engine's own order (made unpinned, pinned for the loop). Three runs of each, in turn, each
# SECONDS long; reports the medians.
#
#   bench/menu-fps.sh [BUILD_DIR] [SECONDS]     (defaults: build, 5)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-5}
bench="$build/bench/window/brindlewick-menu-bench"
[ -x "$bench" ] || { echo "menu-fps: $bench is not built (cmake --build $build --target brindlewick-menu-bench)"; exit 2; }
if [ -z "${MENU_FPS_INNER:-}" ]; then
  MENU_FPS_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$build" "$seconds"
fi

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A fresh data folder, so every run starts as on a first run.
export XDG_DATA_HOME="$tmp/data"
run=1
while [ "$run" -le 3 ]; do
  for mode in pinned-creation unpinned-creation; do
    BRINDLEWICK_LOG_FILE="$tmp/$mode-$run.log" "$bench" "$mode" "$seconds" 2>/dev/null >>"$tmp/$mode.txt"
  done
  run=$((run + 1))
done
for mode in pinned-creation unpinned-creation; do
  fps=$(sed -n 's/.*: \([0-9.]*\) fps.*/\1/p' "$tmp/$mode.txt" | median)
  cpu=$(sed -n 's/.*CPU \([0-9.]*\) %.*/\1/p' "$tmp/$mode.txt" | median)
  echo "$mode: $fps fps, CPU $cpu % of one processor (medians of 3)"
  sed 's/^/  /' "$tmp/$mode.txt"
done
