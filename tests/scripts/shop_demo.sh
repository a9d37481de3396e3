#!/bin/sh
# The shop demonstration level through brindlewick-headless on log lines: a sale from both
# boxes, a theft that leaves the next buyer refused, a shop and a box upgrade, goods brought and
# robbed. Two runs on fresh data folders write identical frames.
# Usage: shop_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/shop/shop.script"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --level-demo shop --display 1024x768 --draw shots --data-home "$work/data$run" --frames 9000 \
      --input "$script" --log run.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  [ ! -e run$run/Assert.txt ] || fail "run $run wrote Assert.txt: $(cat run$run/Assert.txt)"
done
log=run1/run.log
expect() {
  grep -q "$1" $log || fail "the log has no \"$1\""
}
expect "Level demo shop"
expect "Начало продажи"
expect "GGET L 84,2"
expect "GGET R 84,3"
expect "StealRightSide1"
expect "StealLeftSide1"
expect "SetMessages SHOP_UPGRADE"
expect "the storehouse sends 84 to the shop: placed"
if grep -q "File not load\|File not found\|not found:\|Error load Frame" $log; then
  fail "the log has complaints: $(grep 'File not load\|File not found\|not found:\|Error load Frame' $log | head -3)"
fi
for shot in start atbox throw label blush shopup row robbed; do
  [ -s run1/$shot.png ] || fail "no $shot frame"
  cmp -s run1/$shot.png run2/$shot.png || fail "the $shot frame differs between runs"
done
cmp -s run1/blush.png run1/shopup.png && fail "the shop upgrade changed nothing"
cmp -s run1/shopup.png run1/row.png && fail "the box upgrade changed nothing"
finish "shop demo: ok"
