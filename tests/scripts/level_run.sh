#!/bin/sh
# Level 1 from lev01.lev through brindlewick-headless on log lines: the demonstration's steps as
# screenshots, byte-identical on two fresh data folders; the log's level lines; the level then
# continued and won by selling its carrots, with the map's cup after it and on a second start;
# closing during the load; and a level file in place of the menu (--level FILE).
# Usage: level_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/level"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 20000 \
      --input "$scripts/level1.script" --log level.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  no_report "$work/data$run" "run $run"
  ls "$work/data$run/brindlewick/"Save*_4.dat >/dev/null 2>&1 || fail "run $run: the pause menu's Map saved no level in progress"
  (cd run$run && "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 40000 \
      --input "$scripts/level1_won.script" --log won.log >won-stdout.txt 2>won-stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "won run $run exited $status: $(cat run$run/won-stderr.txt)"
  no_report "$work/data$run" "won run $run"
done
for shot in intro level-start store ground hud-bar pause-1 pause-2 continued restarted won-start taken won map-after; do
  [ -s run1/$shot.png ] || fail "no $shot frame"
  cmp -s run1/$shot.png run2/$shot.png || fail "the $shot frame differs between fresh folders"
done
cmp -s run1/pause-1.png run1/pause-2.png || fail "the level moved during the pause"
log=run1/level.log
grep -q "Load level lev01.lev" $log || fail "no level load line"
grep -q "built in code" $log && fail "a level was built in code"
[ "$(grep -c "Load level lev01.lev" $log)" -eq 3 ] || fail "level 1 was not loaded from its file three times (start, continue, restart)"
grep -q "Level::~Level()" $log || fail "the restart deleted no level"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
# The won level's cup: on the map it returns to, and on the map of a further start over the same
# folder (the progress is saved).
grep "Map buttons:" run1/won.log | tail -1 | grep -Eq "Map buttons: [234]" ||
  fail "the map after the won level shows no cup: $(grep 'Map buttons' run1/won.log | tail -1)"
ls "$work/data1/brindlewick/"Save*_5.dat >/dev/null 2>&1 || fail "the won level saved no progress"
(cd run1 && "$runner" --display 1024x768 --draw shots --data-home "$work/data1" --frames 6000 \
  --input "$scripts/map.script" --log map.log >map-stdout.txt 2>map-stderr.txt) || fail "the map run failed"
grep -Eq "Map buttons: [234]" run1/map.log || fail "the next start's map shows no cup: $(grep 'Map buttons' run1/map.log)"

# Closing during the level's load ends the program at once with 0; the level never starts.
"$runner" --display 1024x768 --draw shots --frames 6000 --data-home "$work/data-close" \
  --input "$scripts/close_during_load.script" --log close.log >close-stdout.txt 2>close-stderr.txt
status=$?
[ "$status" -eq 0 ] || fail "closing during the level load exited $status: $(cat close-stderr.txt)"
grep -A1000 "Load level lev01.lev" close.log | grep -q "SetCurrent 0" && fail "the level started after the close"
no_report "$work/data-close" "closing during the load"
ls "$work/data-close/brindlewick/"Save*_4.dat >/dev/null 2>&1 && fail "closing during the load saved a level"

# --level FILE: a compiled test level in place of the menu, saving nothing; an unreadable file
# starts normally.
"$runner" --display 1024x768 --draw shots --frames 6000 --data-home "$work/data-level" --level "$build/test-levels/basic/lev01.lev" \
  --input "$scripts/basic.script" --log basic.log >basic-stdout.txt 2>&1 || fail "the basic level run failed"
grep -q "Debug run: $build/test-levels/basic/lev01.lev in place of the main menu" basic.log || fail "no debug run line"
grep -q "Load level $build/test-levels/basic/lev01.lev" basic.log || fail "the level file was not loaded"
[ -z "$(ls -A "$work/data-level/brindlewick" 2>/dev/null)" ] || fail "the debug run wrote $(ls "$work/data-level/brindlewick")"
grep -A1000 "Debug run: " basic.log | grep -q "SetCurrent 0" || fail "the file's level did not start"
"$runner" --display 1024x768 --draw shots --frames 6000 --data-home "$work/data-nosuch" --level "$work/nosuch.lev" --input "$scripts/basic.script" \
  --log nosuch.log >nosuch-stdout.txt 2>&1 || fail "the missing level file run failed"
grep -q "Debug run: $work/nosuch.lev cannot be read; the main menu instead" nosuch.log || fail "no unreadable-file line"
grep -A1000 "Debug run: " nosuch.log | grep -q "SetCurrent 2" || fail "the missing level file did not start normally"
finish "level run: ok"
