#!/bin/sh
# The game in a real window under Xvfb at 1280 x 1024, full screen, on Mesa's software GL: the
# process's CPU time per frame (every thread, the driver's included) and the frames a second
# on the main menu, on the map and in level 67 past its opening board (a player who has won
# levels 1..66, made by profile_fixture), SECONDS each. brindlewick-window-bench reports its
# frames and CPU time once a second; this script moves between the screens with xdotool and
# reads the reports. RUNS runs, medians reported. A benchmark: nothing fails on time.
#
#   bench/window-cpu.sh [BUILD_DIR] [SECONDS] [RUNS] [PROGRAM]
#     (defaults: build, 30, 3, BUILD_DIR/bench/window/brindlewick-window-bench)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-30}
runs=${3:-3}
bench=${4:-$build/bench/window/brindlewick-window-bench}
fixture="$build/tests/profile_fixture"
for tool in "$bench" "$fixture"; do
  [ -x "$tool" ] || { echo "window-cpu: $tool is not built"; exit 2; }
done
command -v xdotool >/dev/null || { echo "window-cpu: needs xdotool"; exit 2; }
if [ -z "${WINDOW_CPU_INNER:-}" ]; then
  WINDOW_CPU_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$build" "$seconds" "$runs" "$bench"
fi

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
tmp=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; [ -n "${WINDOW_CPU_KEEP:-}" ] || rm -rf "$tmp"' EXIT
samples="$tmp/samples.txt"

# The last report: "SCREEN LOADING FRAMES WALL CPU".
last() { tail -n 1 "$samples" | awk '$1 == "sample" { print $2, $3, $4, $5, $6 }'; }
# Waits (up to 60 s) until the game shows screen $1 with no loading thread.
wait_screen() {
  n=0
  while [ $n -lt 120 ]; do
    set -- "$1" $(last)
    [ $# -eq 6 ] && [ "$2" = "$1" ] && [ "$3" = 0 ] && return 0
    sleep 0.5
    n=$((n + 1))
  done
  echo "window-cpu: screen $1 never came (last report: $(last))" >&2
  return 1
}
# A click at a point of the 1024 x 768 picture, shown scaled by 1.25 with 32 rows of border.
click() {
  xdotool mousemove "$(awk -v x="$1" 'BEGIN { printf "%d", x * 1.25 }')" "$(awk -v y="$2" 'BEGIN { printf "%d", y * 1.25 + 32 }')"
  sleep 0.3
  # Held over a few frames: the game samples the buttons once a frame.
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
# Waits (up to 30 s) for a line of the game's log.
wait_log() {
  n=0
  while [ $n -lt 60 ]; do
    grep -q "$1" "$log" && return 0
    sleep 0.5
    n=$((n + 1))
  done
  echo "window-cpu: no \"$1\" in the log" >&2
  return 1
}
# Measures SECONDS from now: "fps cpu_ms_per_frame cpu_percent".
measure() {
  set -- $(last)
  f0=$3 w0=$4 c0=$5
  sleep "$seconds"
  sleep 1.2
  set -- $(last)
  awk -v f0="$f0" -v w0="$w0" -v c0="$c0" -v f1="$3" -v w1="$4" -v c1="$5" \
    'BEGIN { f = f1 - f0; w = w1 - w0; c = c1 - c0; printf "%.1f %.1f %.0f\n", f / w, 1000 * c / f, 100 * c / w }'
}

run=1
while [ "$run" -le "$runs" ]; do
  rm -rf "$tmp/data"
  "$fixture" --home "$tmp/data" --name Ann --reached 66 --requirements --last-clip 4 --tutorial 0 --purse 0
  : >"$samples"
  log="$tmp/log-$run.txt"
  XDG_DATA_HOME="$tmp/data" BRINDLEWICK_LOG_FILE="$log" "$bench" >"$samples" 2>"$tmp/stderr.txt" &
  pid=$!
  wait_screen 2
  sleep 2
  measure >>"$tmp/menu.txt"
  click 512 430   # Play
  wait_screen 1
  sleep 2
  measure >>"$tmp/map.txt"
  click 558 140   # level 67's stone
  wait_log "window 12 shown"
  sleep 1
  click 432 440   # the start window's OK
  wait_log "Load level lev67"
  wait_screen 0
  sleep 2
  click 512 536   # past the level's opening board
  wait_log "window 16 shown"
  sleep 3
  measure >>"$tmp/level.txt"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  run=$((run + 1))
done
for phase in menu map level; do
  fps=$(awk '{ print $1 }' "$tmp/$phase.txt" | median)
  ms=$(awk '{ print $2 }' "$tmp/$phase.txt" | median)
  cpu=$(awk '{ print $3 }' "$tmp/$phase.txt" | median)
  echo "$phase: $fps fps, $ms ms CPU a frame, CPU $cpu % of one processor (medians of $runs)"
  sed 's/^/  fps, ms a frame, CPU %: /' "$tmp/$phase.txt"
done
