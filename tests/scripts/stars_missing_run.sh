#!/bin/sh
# A plain-cup player at a level whose upgrade the purse cannot pay, through brindlewick-headless:
# the map's bubble and the shop's (its tutorial on the first visit, the slot under the pointer on
# a later one) say how many stars are missing, as the log tells and the shots show.
# Usage: stars_missing_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
# run <name> <script> <profile_fixture options...>
run() {
  name=$1
  script=$2
  shift 2
  mkdir -p $name
  make_home "$work/data-$name" "$@"
  (cd $name && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data-$name" --frames 4000 \
      --input "$source/tests/mapshop/$script" --log run.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "$name exited $status: $(cat $name/stderr.txt)"
  no_report "$work/data-$name" "$name"
}
run first stars_first_visit.script --reached 2 --results 0,0 --purse 30 --last-clip 0 --clicked 1
run gardener stars_gardener.script --reached 3 --results 0,0,0 --purse 20 --last-clip 1 --clicked 1 --buy 1:0
for shot in first/map-first first/shop-first gardener/map-gardener gardener/shop-gardener; do
  [ -s $shot.png ] || fail "no $shot shot"
done
# The purse stays short in both runs: nothing can have been bought.
grep -q "MapShopGui bought" first/run.log gardener/run.log && fail "something was bought"
finish "stars missing run: ok"
