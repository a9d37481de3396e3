#!/bin/sh
# Level 1's tutorial through brindlewick-headless: the welcome tip holds the level's clock, each
# step's action moves the tip on, the storehouse window's tips dim it and hold its buttons until
# clicked through, the first sale follows, and a second start continues the saved level with its
# finished tips finished; byte-identical frames on two fresh data folders.
# Usage: tutorial_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/tutorial"
for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --step 0.05 --draw shots --data-home "$work/data$run" --frames 20000 \
      --input "$scripts/level1.script" --log tutorial.log >stdout.txt 2>stderr.txt &&
    "$runner" --display 1024x768 --step 0.05 --draw shots --data-home "$work/data$run" --frames 6000 \
      --input "$scripts/level1_continue.script" --log continue.log >stdout2.txt 2>stderr2.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt run$run/stderr2.txt 2>/dev/null)"
  no_report "$work/data$run" "run $run"
done
same_shots welcome-1 welcome-2 bed-tip carrot-tip ordered flag-tip window-tip window-held window-tip2 first-sale continued
log=run1/tutorial.log
# The welcome tip holds the input: the level, its clock included, stands still for that second.
cmp -s run1/welcome-1.png run1/welcome-2.png || fail "the level moved on under the welcome tip"
cmp -s run1/welcome-2.png run1/bed-tip.png && fail "the bed's tip looks like the welcome tip"
# The welcome tip's click is the tip's alone: nothing behind it is selected.
sed -n '/Education shows Edu1_0/,/Education shows Edu1_1/p' $log | grep -q "SelButtonDown\|ChangeGui" &&
  fail "the welcome tip's click also selected what lies behind it"
cmp -s run1/bed-tip.png run1/carrot-tip.png && fail "the carrot button's tip looks like the bed's"
# The storehouse window's tips: the window dimmed under the first, its rows held (a click on
# "+1" changes nothing), then free for the sale.
cmp -s run1/window-tip.png run1/window-held.png || fail "a held row of the storehouse window took a click"
cmp -s run1/window-tip.png run1/window-tip2.png && fail "the storehouse window's second tip looks like its first"
grep -q "Education shows Edu1_6" $log || fail "the storehouse window's tip did not show"
grep -q "StoreHouseGUI: 1 put on the shelves" $log || fail "the carrot did not reach the shelves"
grep -q "Начало продажи" $log || fail "no sale began"
[ "$(grep -c 'Education::NextTip()' $log)" -eq 8 ] || fail "eight steps did not end: $(grep -c 'Education::NextTip()' $log)"
grep -q "Education shows" run1/continue.log && fail "the continued level showed a finished tip again"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
finish "tutorial run: ok"
