#!/bin/sh
# The gardener of level 1 and the juicer's boy of level 4 from the map, and the boys of the
# production test levels, through brindlewick-headless on log lines. Level 1: a carrot ordered,
# sown, watered from the well, harvested and stored. Level 4: the juicer's boy fetches the
# carrots, goes in behind the door, comes out with the juice and stores it. The production
# levels: each of the six boys appears at his building's door by magic and stands at work. Each
# frame is byte-identical on two fresh data folders.
# Usage: workers_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/workers"
top=$(pwd)
complaints="File not load\|File not found\|not found:\|Error load Frame\|LoadImage is NULL"

for run in 1 2; do
  mkdir -p garden$run
  (cd garden$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 40000 \
      --input "$scripts/garden_level1.script" --log run.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "level 1 run $run exited $status: $(cat garden$run/stderr.txt)"
  no_report "$work/data$run" "level 1 run $run"
done
log=garden1/run.log
grep -q "Load level lev01.lev" $log || fail "level 1 did not load"
for line in "SET DRIP" "Update ANI_GETPLANT" "ANI_GETPLANT" "TE_STOREHOUSE" "PersRunGardener: 84 into the storehouse"; do
  grep -q "$line" $log || fail "level 1: the log has no \"$line\""
done
grep -q "$complaints" $log && fail "level 1: the log has complaints: $(grep "$complaints" $log | head -3)"
for shot in drip getwater setwater harvest storehouse; do
  [ -s garden1/$shot.png ] || fail "level 1: no $shot frame"
  cmp -s garden1/$shot.png garden2/$shot.png || fail "level 1: the $shot frame differs between the runs"
done
cmp -s garden1/drip.png garden1/getwater.png && fail "level 1: drawing water looks like sowing"
cmp -s garden1/getwater.png garden1/setwater.png && fail "level 1: pouring looks like drawing water"

# Level 4: the juicer's boy appears by magic, fetches the carrots, goes in behind the door,
# comes out with the juice and stores it.
for run in 1 2; do
  mkdir -p juicer$run
  (cd juicer$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    make_home "$work/juicer-data$run" --reached 3 --requirements --tutorial 0 &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/juicer-data$run" --frames 40000 \
      --input "$scripts/juicer_level4.script" --log run.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "level 4 run $run exited $status: $(cat juicer$run/stderr.txt)"
  no_report "$work/juicer-data$run" "level 4 run $run"
done
log=juicer1/run.log
grep -q "Load level lev04.lev" $log || fail "level 4 did not load"
for line in "PersRunBoy: magic at 30" "SetMessages TABBUILDING_BUY" "PersRunBoy: in at 30" "EntityBuilding:: бежим в дом" \
    "PersRunBoy: 89 into the storehouse"; do
  grep -q "$line" $log || fail "level 4: the log has no \"$line\""
done
grep -q "$complaints" $log && fail "level 4: the log has complaints: $(grep "$complaints" $log | head -3)"
for shot in magic inside out_house juice; do
  [ -s juicer1/$shot.png ] || fail "level 4: no $shot frame"
  cmp -s juicer1/$shot.png juicer2/$shot.png || fail "level 4: the $shot frame differs between the runs"
done
cmp -s juicer1/inside.png juicer1/out_house.png && fail "level 4: coming out looks like going in"

# production1 hires the juicer's, the tomato press's, the bakery's and the oil press's boys,
# production2 the mill's and the packing house's: all six kinds between them.
for demo in production1 production2; do
  mkdir -p "$top/$demo"
  cd "$top/$demo" || exit 1
  run_production_twice $demo "$scripts/production.script" 4000 run.log
  log=run1/run.log
  codes="30 34 46 50"
  [ $demo = production2 ] && codes="26 62"
  grep -q "$complaints" $log && fail "$demo: the log has complaints: $(grep "$complaints" $log | head -3)"
  same_shots start magic working
  cmp -s run1/start.png run1/magic.png && fail "$demo: the magic changed nothing"
  for code in $codes; do
    grep -q "PersRunBoy: magic at $code" $log || fail "$demo: the boy of $code did not appear"
    same_shots magic$code work$code
    cmp -s run1/start.png run1/magic$code.png && fail "$demo: the magic at $code changed nothing"
  done
  cd "$top" || exit 1
done
finish "workers run: ok"
