#!/bin/sh
# Levels from the map's list through brindlewick-headless on log lines: levels 1, 3 and 67 start
# from their files, byte-identical on two fresh data folders; a cut-short lev02.lev leaves the map
# with its notice and the log names the file, the fault and its byte.
# Usage: levels_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/levels"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    make_home "$work/data$run" --reached 66 --requirements --tutorial 0 &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 20000 \
      --input "$scripts/levels.script" --log levels.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  no_report "$work/data$run" "run $run"
done
for shot in level01 level03 level67; do
  [ -s run1/$shot.png ] || fail "no $shot frame"
  cmp -s run1/$shot.png run2/$shot.png || fail "the $shot frame differs between fresh folders"
done
log=run1/levels.log
for n in 01 03 67; do
  grep -A1000 "Load level lev$n.lev" $log | grep -q "SetCurrent 0" || fail "level $n did not start"
done
grep -q "could not\|file not found" $log && fail "a level failed: $(grep 'lev[0-9]*.lev' $log | head -1)"

# A data folder whose media/ holds a cut-short lev02.lev beside the real data: level 2 fails.
# The program is told to read it in place of its own.
mkdir -p bad/media bad/build
for f in "$source/media/"*; do ln -s "$f" "bad/media/$(basename "$f")"; done
ln -s "$build/media" bad/build/media
head -c 1000 "$build/media/lev02.lev" >bad/media/lev02.lev
(cd bad && make_home "$work/data-bad" --reached 1 --tutorial 0 && BRINDLEWICK_DATA_DIR="$PWD" "$runner" --display 1024x768 --draw shots --data-home "$work/data-bad" --frames 6000 \
  --input "$scripts/bad_level.script" --log bad.log >stdout.txt 2>stderr.txt)
status=$?
[ "$status" -eq 0 ] || fail "the bad level run exited $status: $(cat bad/stderr.txt)"
no_report "$work/data-bad" "the bad level"
grep -q "lev02.lev: the file ends inside .* (byte [0-9]*)" bad/bad.log ||
  fail "no load error line: $(grep 'lev02' bad/bad.log)"
grep -A1000 "lev02.lev: " bad/bad.log | grep -q "SetCurrent 0" && fail "the bad level started"
grep -A1000 "lev02.lev: " bad/bad.log | grep -q "SetCurrent 1" || fail "the map did not come back"
[ -s bad/notice.png ] || fail "no notice frame"
[ -s bad/after-click.png ] || fail "no frame after the click"
cmp -s bad/notice.png bad/after-click.png && fail "the notice did not go with the next click"
finish "levels run: ok"
