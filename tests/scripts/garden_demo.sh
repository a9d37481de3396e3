#!/bin/sh
# The garden test level through brindlewick-headless on log lines: a carrot and a
# tomato ordered, sown, watered from the well, grown, harvested and carried to the storehouse,
# then the gardener dismissed; the second bed bought and a gardener hired and upgraded there.
# Two runs on fresh data folders write identical frames.
# Usage: garden_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"

# The bed, the well and the gardener at their last map-shop level.
run_level_twice garden "$source/tests/garden/garden.script" 20000 run.log --tutorial 0 --buy 5:9 --buy 14:9 --buy 132:9
log=run1/run.log
expect() {
  grep -q "$1" $log || fail "the log has no \"$1\""
}
expect "Load level $build/test-levels/garden/lev30.lev"
expect "EntityGarden::UpdateTask САЖАЕМ"
expect "Plant::SetType 84"
expect "Plant::SetType 85"
expect "PersRunGardener: 84 into the storehouse"
expect "PersRunGardener: 85 into the storehouse"
expect "SetMessages WAT_UPGRADE"
expect "SetMessages CHAR_SALE"
expect "PersRunGardener: out of play"
expect "SetMessages TABGARDEN_BUY"
expect "SetMessages CHAR_BUY"
expect "SetMessages CHAR_UPGRADE"
if grep -q "File not load\|File not found\|not found:\|Error load Frame\|LoadImage is NULL" $log; then
  fail "the log has complaints: $(grep 'File not load\|File not found\|not found:\|Error load Frame\|LoadImage is NULL' $log | head -3)"
fi
same_shots start seeds growing ripe delivered dismissing dismissed bought hired
cmp -s run1/start.png run1/seeds.png && fail "sowing changed nothing"
cmp -s run1/seeds.png run1/growing.png && fail "growing changed nothing"
cmp -s run1/dismissing.png run1/dismissed.png && fail "the dismissal changed nothing"
cmp -s run1/dismissed.png run1/bought.png && fail "buying the second bed changed nothing"
cmp -s run1/bought.png run1/hired.png && fail "hiring changed nothing"
finish "garden demo: ok"
