#!/bin/sh
# The HUD through brindlewick-headless: levels 1, 4 and 5 from the map's list with their
# sub-panels, tabs, pause menu and goal table, and level 1's clock, target time and medal at
# half a second a frame; every frame byte-identical on two fresh data folders.
# Usage: hud_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/hud"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    make_home "$work/data$run" --reached 5 --requirements --tutorial 0 &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 20000 \
      --input "$scripts/hud_panels.script" --log panels.log >stdout.txt 2>stderr.txt &&
    "$runner" --display 1024x768 --step 0.5 --draw shots --data-home "$work/clock$run" --frames 6000 \
      --input "$scripts/hud_clock.script" --log clock.log >clock-stdout.txt 2>clock-stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt run$run/clock-stderr.txt 2>/dev/null)"
  no_report "$work/clock$run" "run $run"
done
same_shots level1-0005 bed gardener pause pause-click building money-goal gold silver plain
log=run1/panels.log
# The tasks window opens after the load when a clip starts the level, and just before it when the
# start window does (the new-character window hands over to it first).
for n in 01 04 05; do
  before=$(awk -v load="Load level lev$n.lev" 'index($0, load) { print last; exit } / window [0-9]+ shown/ { last = $0 }' $log)
  case "$before" in
  *"window 1 shown"*) ;;
  *) grep -A1000 "Load level lev$n.lev" $log | grep -q "window 1 shown" || fail "level $n did not start behind its task window" ;;
  esac
done
# The click behind the pause menu reached no button: the storehouse window never opened.
grep -q "window 0 shown" $log && fail "a sub-panel button took a click behind the pause menu"
# The medal and target time change at 1:31 and 2:31.
cmp -s run1/gold.png run1/silver.png && fail "the silver frame shows the gold one"
cmp -s run1/silver.png run1/plain.png && fail "the plain frame shows the silver one"
grep -q "LoadImage is NULL" $log run1/clock.log && fail "an image is missing: $(grep -h 'LoadImage' $log run1/clock.log | head -1)"
grep -q "File not found" $log && fail "a sound is missing: $(grep 'File not found' $log | head -1)"
finish "hud run: ok"
