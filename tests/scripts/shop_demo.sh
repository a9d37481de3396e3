#!/bin/sh
# The shop demonstration level through brindlewick-headless on log lines: a sale from both
# boxes, a second sale, a shop and a box upgrade and goods brought. Two runs on fresh data
# folders write identical frames.
# Usage: shop_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/shop/shop.script"

run_demo_twice shop "$script" 9000 run.log
log=run1/run.log
expect() {
  grep -q "$1" $log || fail "the log has no \"$1\""
}
expect "Level demo shop"
expect "Начало продажи"
expect "GGET L 84,2"
expect "GGET R 84,3"
expect "SetMessages SHOP_UPGRADE"
expect "the storehouse sends 84 to the shop: placed"
if grep -q "File not load\|File not found\|not found:\|Error load Frame" $log; then
  fail "the log has complaints: $(grep 'File not load\|File not found\|not found:\|Error load Frame' $log | head -3)"
fi
same_shots start atbox throw label blush shopup row robbed
cmp -s run1/blush.png run1/shopup.png && fail "the shop upgrade changed nothing"
cmp -s run1/shopup.png run1/row.png && fail "the box upgrade changed nothing"
finish "shop demo: ok"
