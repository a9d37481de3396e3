#!/bin/sh
# The hints of level 1 through brindlewick-headless on log lines: nothing before a hover, nothing
# while the bed's hint waits its delay, then the bed's and the well's framed hints; byte-identical
# frames on two fresh data folders.
# Usage: hints_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 20000 \
      --input "$source/tests/level/level1_hints.script" --log hints.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  no_report "$work/data$run" "run $run"
done
same_shots hints-none garden-waiting garden-hint well-hint
cmp -s run1/garden-waiting.png run1/garden-hint.png && fail "the bed's hint never showed"
cmp -s run1/garden-hint.png run1/well-hint.png && fail "the well's hint looks like the bed's"
grep -q "LoadImage is NULL" run1/hints.log && fail "an image is missing: $(grep 'LoadImage' run1/hints.log | head -1)"
finish "hints run: ok"
