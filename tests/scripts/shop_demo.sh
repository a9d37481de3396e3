#!/bin/sh
# The shop test level through brindlewick-headless on log lines: a sale from both
# boxes, a second sale, a shop and a box upgrade and goods brought. Two runs on fresh data
# folders write identical frames.
# Usage: shop_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/shop/shop.script"

# The shop and its boxes at their last map-shop level, the right box bought.
run_level_twice shop "$script" 9000 run.log --tutorial 0 --buy 17:9 --buy 130:9 --buy 131:9
log=run1/run.log
expect() {
  grep -q "$1" $log || fail "the log has no \"$1\""
}
expect "Load level $build/test-levels/shop/lev30.lev"
expect "Начало продажи"
expect "GGET L 84,2"
expect "GGET R 84,3"
expect "SetMessages SHOP_UPGRADE"
# Three 84 at the start, one more brought later with room for it.
[ "$(grep -c "Command shop 84: placed" $log)" -eq 4 ] || fail "the goods brought were not placed"
if grep -q "File not load\|File not found\|not found:\|Error load Frame" $log; then
  fail "the log has complaints: $(grep 'File not load\|File not found\|not found:\|Error load Frame' $log | head -3)"
fi
same_shots start atbox throw label blush shopup row robbed
cmp -s run1/blush.png run1/shopup.png && fail "the shop upgrade changed nothing"
cmp -s run1/shopup.png run1/row.png && fail "the box upgrade changed nothing"
finish "shop demo: ok"
