#!/bin/sh
# The storehouse demonstration level through brindlewick-headless, at 20 frames a second on a
# 1024 x 768 desktop: the flag is hovered, the building selected, three crops fill the open row,
# the upgrade is bought, a worker takes one, F5 keeps the level, a thief robs a cell, the flag
# opens the storehouse window and its OK closes it, and F9 brings the kept level back. Two runs
# write identical frames.
# Usage: storehouse_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

# The storehouse stands at (640, 496), mirrored: its flag spans 570..645 x 345..421, the building
# 645..760 x 356..516; the HUD's upgrade button lies at 880..1008 x 712..752 and the window's OK at
# 592..720 x 432..472. The level is on screen from about frame 400.
# Until the runner waits on log lines the check plays storehouse_frames.script, the same steps
# at fixed frames; storehouse.script is the log-waiting form.
script="$source/tests/storehouse/storehouse_frames.script"
for run in 1 2; do
  XDG_DATA_HOME="$work/data$run" "$runner" --level-demo storehouse --frames 700 --step 0.05 --display 1024x768 \
    --input "$script" --log run$run.log \
    --shot 420:level0_$run.png --shot 440:flag_$run.png --shot 467:midfill_$run.png --shot 480:full_$run.png \
    --shot 500:upgraded_$run.png --shot 535:window_$run.png --shot 690:restored_$run.png >stdout$run.txt 2>stderr$run.txt
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat stderr$run.txt)"
done
[ ! -e Assert.txt ] || fail "Assert.txt was written: $(cat Assert.txt)"
expect() {
  grep -q "$1" run1.log || fail "the log has no \"$1\""
}
expect "Level demo storehouse"
expect "SetCurrent 0"
[ "$(grep -c "a gardener brings 8[456]: stored" run1.log)" -eq 3 ] || fail "three crops were not stored"
expect "SetMessages STOREHOUSE_UPGRADE"
expect "a worker takes 84: taken"
expect "a thief robbed 1 entities"
expect "StorehouseStandIn open"
expect "SetMessages SH_OK"
expect "Level demo: LoadAll true"
if grep -q "File not load\|File not found\|not found:" run1.log; then
  fail "the log has complaints: $(grep 'File not load\|File not found\|not found:' run1.log | head -3)"
fi
for shot in level0 flag midfill full upgraded window restored; do
  [ -s ${shot}_1.png ] || fail "no $shot frame"
  cmp -s ${shot}_1.png ${shot}_2.png || fail "the $shot frame differs between runs"
done
cmp -s level0_1.png flag_1.png && fail "hovering the flag changed nothing"
cmp -s midfill_1.png full_1.png && fail "the filling cells did not move"
cmp -s full_1.png upgraded_1.png && fail "the upgrade changed nothing"
finish "storehouse demo: ok"
