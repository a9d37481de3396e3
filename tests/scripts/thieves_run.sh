#!/bin/sh
# Level 3's thief through brindlewick-headless on log lines: released from the schedule into his
# bush, walking, caged by quick clicks and caught, his bag taken in the air for 75 (the "+25"
# label); byte-identical frames on two fresh data folders.
# Usage: thieves_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/thieves"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    make_home "$work/data$run" --reached 2 --requirements --tutorial 0 &&
    "$runner" --display 1024x768 --draw shots --step 0.05 --data-home "$work/data$run" --frames 20000 \
      --input "$scripts/level3.script" --log level3.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  no_report "$work/data$run" "run $run"
done
for shot in bush walking cage bag-air plus25; do
  [ -s run1/$shot.png ] || fail "no $shot frame"
  cmp -s run1/$shot.png run2/$shot.png || fail "the $shot frame differs between fresh folders"
done
log=run1/level3.log
grep -q "Load level lev03.lev" $log || fail "level 3 did not load"
[ "$(grep -c ' mStartShelfList.erase(it); ' $log)" -eq 1 ] || fail "not one release"
grep -A100000 " mStartShelfList.erase(it); " $log | grep -q "AddCellTimeFrame" || fail "the thief was not caught"
cmp -s run1/walking.png run1/bush.png && fail "the thief did not move"
cmp -s run1/bag-air.png run1/plus25.png && fail "the bag was not taken"
finish "thieves run: ok"
