#!/bin/sh
# The rope test level through brindlewick-headless on log lines: the ladder lit, a board
# selected, its rope bought and upgraded three times, and the route preview's arrow, as
# screenshots that are byte-identical on two runs; the log holds the upgrade button's state.
# Usage: rope_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"

# Every upgrade of the connections open, as the map shop leaves them.
run_level_twice rope "$source/tests/rope/rope.script" 20000 rope.log --tutorial 0 --buy 1:3
shots="hover_ladder board bought upgrade1 upgrade2 upgrade3 route"
same_shots $shots
cmp -s run1/board.png run1/bought.png && fail "the purchase changed nothing"
cmp -s run1/upgrade1.png run1/upgrade2.png && fail "the second upgrade changed nothing"
cmp -s run1/upgrade3.png run1/route.png && fail "the route changed nothing"
log=run1/rope.log
grep -q "Load level $build/test-levels/rope/lev30.lev" $log || fail "the rope level was not loaded"
grep -q "EntityRope::ChangeGui() = 1" $log || fail "the upgrade button was never offered"
grep -q "SetMessages TABROPE_BUY" $log || fail "the buy button was not clicked"
[ "$(grep -c 'SetMessages ROPE_UPGRADE' $log)" -eq 3 ] || fail "not three upgrade clicks"
grep -q "Command route: to (15,7) found, [0-9]* cells, boards marked: 1" $log ||
  fail "no route climbing the board left for sale: $(grep 'Command route' $log)"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
finish "rope run: ok"
