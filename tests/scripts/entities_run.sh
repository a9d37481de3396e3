#!/bin/sh
# The entities level demo through brindlewick-headless on log lines: hover, selection, three
# orders, a cancel, both upgrades and the level brought back by F9, as screenshots that are
# byte-identical on two runs; the log holds a true LoadAll.
# Usage: entities_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

run_demo_twice entities "$source/tests/entities/entities.script" 20000 entities.log
same_shots hovered selected three_orders cancelled upgrades restored
cmp -s run1/three_orders.png run1/cancelled.png && fail "the cancel changed nothing"
log=run1/entities.log
grep -q "Level demo entities" $log || fail "no demo line"
grep -q "Level demo: LoadAll true" $log || fail "the kept level did not load: $(grep 'LoadAll' $log)"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
finish "entities run: ok"
