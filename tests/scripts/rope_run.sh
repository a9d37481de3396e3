#!/bin/sh
# The rope level demo through brindlewick-headless on log lines: the ladder lit, a board
# selected, its rope bought and upgraded three times, and the route preview's arrow, as
# screenshots that are byte-identical on two runs; the log holds the upgrade button's state.
# Usage: rope_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 20000 --level-demo rope \
      --input "$source/tests/rope/rope.script" --log rope.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  [ ! -e run$run/Assert.txt ] || fail "run $run wrote Assert.txt: $(cat run$run/Assert.txt)"
done
shots="hover_ladder board bought upgrade1 upgrade2 upgrade3 route"
for shot in $shots; do
  [ -s run1/$shot.png ] || fail "no $shot frame"
  cmp -s run1/$shot.png run2/$shot.png || fail "the $shot frame differs between the runs"
done
cmp -s run1/board.png run1/bought.png && fail "the purchase changed nothing"
cmp -s run1/upgrade1.png run1/upgrade2.png && fail "the second upgrade changed nothing"
cmp -s run1/upgrade3.png run1/route.png && fail "P changed nothing"
log=run1/rope.log
grep -q "Level demo rope" $log || fail "no demo line"
grep -q "EntityRope::ChangeGui() = 1" $log || fail "the upgrade button was never offered"
grep -q "SetMessages TABROPE_BUY" $log || fail "the buy button was not clicked"
[ "$(grep -c 'SetMessages ROPE_UPGRADE' $log)" -eq 3 ] || fail "not three upgrade clicks"
grep -q "Rope demo: route to (15,7) found" $log || fail "no route: $(grep 'Rope demo' $log)"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
finish "rope run: ok"
