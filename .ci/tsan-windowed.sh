#!/bin/sh
# The real program under ThreadSanitizer in a window under Xvfb: from the main menu into level
# 1 (continued from a save) and back to the map through the pause menu, clicked with xdotool,
# then ended with SIGTERM. Fails on any report (Mesa's driver aside: tsan-mesa.supp), on a
# step that never comes, or on an exit status other than 0.
# Usage (from the project folder): tsan-windowed.sh <ThreadSanitizer build> <release build> <scratch folder>
set -u
root=$(pwd)
tsan=$root/$1
release=$root/$2
dir=$3
mkdir -p "$dir/run/build" "$dir/seed/build"
for d in run seed; do ln -sf "$root/media" "$dir/$d/media"; done
ln -sf "$tsan/media" "$dir/run/build/media"
ln -sf "$release/media" "$dir/seed/build/media"
pid=""
fail() {
  echo "windowed ThreadSanitizer run: $*"
  tail -n 20 "$dir/game.log" 2>/dev/null
  cat "$dir/tsan".* 2>/dev/null | head -n 100
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null
  exit 1
}
# The player and the level in progress, saved by the release build's headless run.
(cd "$dir/seed" && "$release/brindlewick-headless" --display 1024x768 --draw shots \
  --data-home "$dir/data" --frames 20000 --input "$root/tests/level/level1.script" >/dev/null 2>&1) ||
  fail "the seed run failed"
[ -f "$dir/data/brindlewick/Save0_4.dat" ] || fail "the seed run saved no level in progress"

# Waits (up to $3 tenths of a second) until the log shows $1 at least $2 times.
wait_for() {
  n=0
  while [ "$(cat "$dir/game.log" 2>/dev/null | grep -c "$1")" -lt "$2" ]; do
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for \"$1\""
    n=$((n + 1))
    [ "$n" -le "$3" ] || fail "no \"$1\" (x$2) in the log"
    sleep 0.1
  done
  sleep 2
}
# Clicks at a point of the game's 1024 x 768 picture, which the window shows scaled to fit and
# centred (the saved player's settings may ask for full screen).
click() {
  x=$((offsetX + $1 * scale / 1000))
  y=$((offsetY + $2 * scale / 1000))
  # The game reads the buttons once a frame: held long enough for a few frames.
  xdotool mousemove --window "$window" "$x" "$y" sleep 0.5 mousedown 1 sleep 0.5 mouseup 1 ||
    fail "cannot click at $1 $2"
}

# The inner shell records its pid and display, then becomes the game.
cd "$dir/run"
XDG_DATA_HOME="$dir/data" BRINDLEWICK_LOG_FILE="$dir/game.log" \
  TSAN_OPTIONS="suppressions=$root/.ci/tsan-mesa.supp log_path=$dir/tsan exitcode=66" \
  xvfb-run -n 160 -a -s "-screen 0 1280x1024x24" sh -c '
    echo "$DISPLAY" >"$0/display"
    echo "$XAUTHORITY" >"$0/xauthority"
    echo $$ >"$0/pid"
    exec "$1"' "$dir" "$tsan/brindlewick" >"$dir/output.txt" 2>&1 &
xvfb=$!
tries=0
while [ ! -s "$dir/pid" ] && [ "$tries" -lt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
pid=$(cat "$dir/pid" 2>/dev/null || true)
[ -n "$pid" ] || fail "the game did not start"
wait_for "SetCurrent 2" 1 1800
DISPLAY=$(cat "$dir/display")
XAUTHORITY=$(cat "$dir/xauthority")
export DISPLAY XAUTHORITY
window=$(xdotool search --class Brindlewick | head -n 1)
[ -n "$window" ] || fail "no window of the class Brindlewick"
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH * 1000 / 1024))
[ $((HEIGHT * 1000 / 768)) -ge "$scale" ] || scale=$((HEIGHT * 1000 / 768))
offsetX=$(((WIDTH - 1024 * scale / 1000) / 2))
offsetY=$(((HEIGHT - 768 * scale / 1000) / 2))
# Play; level 1 on the map; the continue-level window's OK.
click 512 430
wait_for "SetCurrent 1" 1 1200
click 40 715
wait_for "window 13 shown" 1 1200
click 432 440
wait_for "SetCurrent 0" 1 3000
# The task window's OK; the pause menu's Map; its question's Yes.
click 512 532
wait_for "window 16 shown" 1 1200
click 968 22
wait_for "window 3 shown" 1 1200
click 656 380
wait_for "window 11 shown" 1 1200
click 368 440
wait_for "SetCurrent 1" 2 1200
kill -TERM "$pid" || fail "SIGTERM could not be sent"
status=0
wait "$xvfb" || status=$?
pid=""
if ls "$dir/tsan".* >/dev/null 2>&1; then fail "ThreadSanitizer reported"; fi
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
echo "windowed ThreadSanitizer run: the menu, level 1 and back to the map, no reports"
