#!/bin/sh
# Level 3's thief through brindlewick-headless on log lines: released from the schedule into his
# bush, walking, caged by quick clicks and caught; his bag taken in the air pays 75 with the
# labels "50" and "+25", taken from the ground 50 with "50" alone. The air take twice on fresh
# data folders, byte-identical frames.
# Usage: thieves_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/thieves"

# run <folder> <way>: level3.script with the lines of that way ("air" or "ground") switched on.
run() {
  dir=$1 way=$2
  mkdir -p $dir
  sed "s/^#\\[$way\\] //" "$scripts/level3.script" >$dir/level3.script
  (cd $dir && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    make_home "$work/$dir-data" --reached 2 --requirements --tutorial 0 &&
    "$runner" --display 1024x768 --draw shots --step 0.05 --data-home "$work/$dir-data" --frames 20000 \
      --input level3.script --log level3.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "$dir exited $status: $(cat $dir/stderr.txt)"
  no_report "$work/$dir-data" "$dir"
}
# taken <folder> <where> <amount> <labels>: the one take of the run, what it paid and showed.
taken() {
  line=$(grep "ThiefBagList: a bag taken" $1/level3.log)
  [ "$(echo "$line" | grep -c .)" -eq 1 ] || { fail "$1: not one bag taken: $line"; return; }
  echo "$line" | grep -q "taken $2," || fail "$1: the bag was not taken $2: $line"
  from=$(echo "$line" | sed -n 's/.*money \(-*[0-9]*\) to \(-*[0-9]*\),.*/\1/p')
  to=$(echo "$line" | sed -n 's/.*money \(-*[0-9]*\) to \(-*[0-9]*\),.*/\2/p')
  [ -n "$from" ] && [ "$((to - from))" -eq "$3" ] || fail "$1: the bag paid $from to $to, not $3: $line"
  [ "${line##*, labels}" = "$4" ] || fail "$1: labels${line##*, labels}, not$4"
}

run air1 air
run air2 air
run ground ground
for shot in bush walking cage bag-air taken; do
  [ -s air1/$shot.png ] || fail "no $shot frame"
  cmp -s air1/$shot.png air2/$shot.png || fail "the $shot frame differs between fresh folders"
done
for dir in air1 ground; do
  log=$dir/level3.log
  grep -q "Load level lev03.lev" $log || fail "$dir: level 3 did not load"
  [ "$(grep -c ' mStartShelfList.erase(it); ' $log)" -eq 1 ] || fail "$dir: not one release"
  grep -A100000 " mStartShelfList.erase(it); " $log | grep -q "AddCellTimeFrame" || fail "$dir: the thief was not caught"
done
cmp -s air1/walking.png air1/bush.png && fail "the thief did not move"
taken air1 "in the air" 75 ' "50" "+25"'
taken ground "on the ground" 50 ' "50"'
cmp -s air1/bag-air.png air1/taken.png && fail "the bag taken in the air left the picture as it was"
cmp -s ground/bag-ground.png ground/taken.png && fail "the bag taken from the ground left the picture as it was"
finish "thieves run: ok"
