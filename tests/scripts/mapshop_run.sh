#!/bin/sh
# The map shop through brindlewick-headless on log lines: at reached level 2 the next stone opens
# the shop and its tutorial, a purchase lowers the purse, OK returns to the map whose stone then
# opens the start window; byte-identical frames on two runs over fresh data homes.
# Usage: mapshop_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
fixture=$5
for run in 1 2; do
  mkdir -p run$run
  "$fixture" --home "$work/data$run" --reached 2 --results 2,2 --purse 300 --last-clip 0 --clicked 1 \
    >run$run/fixture.txt 2>&1 || fail "run $run: no data home: $(cat run$run/fixture.txt)"
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 6000 \
      --input "$source/tests/mapshop/shop_tour.script" --log shop.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  no_report "$work/data$run" "run $run"
done
same_shots map-needs shop-dimmed shop-bought map-next
log=run1/shop.log
grep -q "MapShopGui bought Rope: level 0, money 220" $log || fail "the purchase: $(grep 'MapShopGui bought' $log)"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
cmp -s run1/map-needs.png run1/map-next.png && fail "the map did not change after the purchase"
finish "map shop run: ok"
