#!/bin/sh
# The game windows through brindlewick-headless on log lines: a new player's options, intro,
# tasks window, pause menu, settings, restart question, main menu and exit; then the intro
# left to end by itself and a Play that goes to the map. Every frame byte-identical on two fresh
# data folders.
# Usage: pause_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/windows"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --step 0.02 --draw shots --data-home "$work/data$run" --frames 20000 \
      --input "$scripts/pause.script" --log pause.log >stdout.txt 2>stderr.txt &&
    "$runner" --display 1024x768 --step 0.02 --draw shots --data-home "$work/clip$run" --frames 20000 \
      --input "$scripts/pause_clip.script" --log clip.log >clip-stdout.txt 2>clip-stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt run$run/clip-stderr.txt 2>/dev/null)"
  no_report "$work/clip$run" "run $run"
done
same_shots clip tasks pause-1 pause-2 options question tasks-again exit clip-ended map
cmp -s run1/pause-1.png run1/pause-2.png || fail "the level moved during the pause"
cmp -s run1/clip.png run1/tasks.png && fail "the clip frame shows the tasks window"
log=run1/pause.log
# The exit window's OK ended the run at once, long before the frame limit.
grep -q "window 15 shown" $log || fail "the exit window never opened"
[ -e run1/after-exit.png ] && fail "the run went on after the exit window's OK"
grep -q "YesNoAlertGui::Update 1" $log || fail "the restart question's Yes did not restart level 1"
[ "$(grep -c "Load level lev01.lev" $log)" -eq 2 ] || fail "level 1 was not loaded twice (Skip, restart)"
# The options' music at 30 %: the settings file's third field (after the version and the effects).
settings=$(ls "$work/data1/brindlewick/"Save*_1.dat 2>/dev/null | head -1)
music=$(od -An -tx1 -j8 -N4 "$settings" 2>/dev/null | tr -d ' ')
[ "$music" = "9a99993e" ] || fail "the settings file holds the music at $music, not 0.3"
# The intro ended by itself; the returning player's Play went to the map.
clip=run1/clip.log
grep -A1000 "SetCurrent 3" $clip | grep -q "SetCurrent 0" || fail "the intro did not start level 1 when it ended"
tail -n +"$(grep -n "SetCurrent 2" $clip | tail -1 | cut -d: -f1)" $clip | grep -q "SetCurrent 1" ||
  fail "Play after the intro did not go to the map"
[ "$(grep -c "SetCurrent 3" $clip)" -eq 1 ] || fail "the intro ran again for a player who has seen it"
grep -q "LoadImage is NULL" $log $clip && fail "an image is missing: $(grep -h 'LoadImage' $log $clip | head -1)"
grep -q "File not found" $log $clip && fail "a sound is missing: $(grep -h 'File not found' $log $clip | head -1)"
finish "pause run: ok"
