#!/bin/sh
# The entities test level through brindlewick-headless on log lines: hover, selection, three
# orders, a cancel, both upgrades and the kept level brought back, as screenshots that are
# byte-identical on two runs; the log holds a true LoadAll.
# Usage: entities_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"

# The mill raised by two levels in the map shop.
run_level_twice entities "$source/tests/entities/entities.script" 20000 entities.log --tutorial 0 --buy 26:2
same_shots hovered selected three_orders cancelled upgrades restored
cmp -s run1/three_orders.png run1/cancelled.png && fail "the cancel changed nothing"
log=run1/entities.log
grep -q "Load level $build/test-levels/entities/lev30.lev" $log || fail "the entities level was not loaded"
grep -q "Command load: LoadAll true" $log || fail "the kept level did not load: $(grep 'LoadAll' $log)"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
finish "entities run: ok"
