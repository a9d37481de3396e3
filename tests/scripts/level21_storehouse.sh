#!/bin/sh
# The storehouse window on level 21 through brindlewick-headless on log lines, from a fresh data
# folder made by profile_fixture (level 21 reached): a Cancel that buys nothing, two carrots bought through the buy page's question, both
# put on the shop's shelves by OK, and a buyer sent at once. Two runs write identical frames.
# Usage: level21_storehouse.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/storehouse/level21.script"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    make_home "$work/data$run" --reached 20 --requirements --tutorial 0 --last-clip 0 &&
    "$runner" --display 1024x768 --step 0.05 --draw shots --data-home "$work/data$run" --frames 20000 \
      --input "$script" --log window.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  no_report "$work/data$run" "run $run"
done
log=run1/window.log
for line in "Load level lev21.lev" "SetMessages StoreShop_Cancel" "SetMessages BuyOK" "SetMessages 1_all" \
    "SetMessages StoreShop_OK" "StoreHouseGUI: 2 bought for 180, money 6180" "StoreHouseGUI: 2 put on the shelves"; do
  grep -q "$line" $log || fail "the log has no \"$line\""
done
[ "$(grep -c "StoreHouseGUI: .* bought" $log)" -eq 1 ] || fail "the Cancel run bought something"
grep -q "Education shows" $log && fail "a tutorial ran"
if grep -q "File not load\|File not found\|not found:" $log; then
  fail "the log has complaints: $(grep 'File not load\|File not found\|not found:' $log | head -3)"
fi
same_shots sale-empty reopened buy buywin bought marks after
cmp -s run1/sale-empty.png run1/reopened.png || fail "Cancel changed the sale page"
cmp -s run1/sale-empty.png run1/bought.png && fail "the bought carrots are not listed"
cmp -s run1/buy.png run1/buywin.png && fail "the left tab asked nothing"
finish "level 21 storehouse window: ok"
