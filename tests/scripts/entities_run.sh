#!/bin/sh
# The entities level demo through brindlewick-headless on log lines: hover, selection, three
# orders, a cancel, both upgrades and the level brought back by F9, as screenshots that are
# byte-identical on two runs; the log holds a true LoadAll.
# Usage: entities_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 20000 --level-demo entities \
      --input "$source/tests/entities/entities.script" --log entities.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  [ ! -e run$run/Assert.txt ] || fail "run $run wrote Assert.txt: $(cat run$run/Assert.txt)"
done
for shot in hovered selected three_orders cancelled upgrades restored; do
  [ -s run1/$shot.png ] || fail "no $shot frame"
  cmp -s run1/$shot.png run2/$shot.png || fail "the $shot frame differs between the runs"
done
cmp -s run1/three_orders.png run1/cancelled.png && fail "the cancel changed nothing"
log=run1/entities.log
grep -q "Level demo entities" $log || fail "no demo line"
grep -q "Level demo: LoadAll true" $log || fail "the kept level did not load: $(grep 'LoadAll' $log)"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
finish "entities run: ok"
