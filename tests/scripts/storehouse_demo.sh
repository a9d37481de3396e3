#!/bin/sh
# The storehouse test level through brindlewick-headless on log lines: the flag is hovered, the
# building selected, three crops fill the open row (the arrow over the flag), the upgrade is
# bought, a worker takes one, the level is kept, the flag opens the storehouse window, and the
# kept level comes back. Two runs on fresh data folders write identical frames. (The window on a
# level without a shop: StoreWindowWithoutShop in tests/store/StoreHouseGUITest.cpp.)
# Usage: storehouse_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/storehouse/storehouse.script"

# Every storehouse upgrade open, as the map shop leaves them.
run_level_twice storehouse "$script" 6000 run.log --tutorial 0 --buy 10:9
log=run1/run.log
expect() {
  grep -q "$1" $log || fail "the log has no \"$1\""
}
expect "Load level $build/test-levels/storehouse/lev30.lev"
[ "$(grep -c "Command store 8[456]: stored" $log)" -eq 3 ] || fail "three crops were not stored"
expect "SetMessages STOREHOUSE_UPGRADE"
expect "Command take 84: taken"
expect "window 0 shown"
expect "Command load: LoadAll true"
if grep -q "File not load\|File not found\|not found:" $log; then
  fail "the log has complaints: $(grep 'File not load\|File not found\|not found:' $log | head -3)"
fi
same_shots level0 flag midfill full upgraded restored
cmp -s run1/level0.png run1/flag.png && fail "hovering the flag changed nothing"
cmp -s run1/midfill.png run1/full.png && fail "the filling cells did not move"
cmp -s run1/full.png run1/upgraded.png && fail "the upgrade changed nothing"
finish "storehouse demo: ok"
