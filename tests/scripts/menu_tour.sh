#!/bin/sh
# The main menu through brindlewick-headless on log lines, on an empty data home: the first-run
# form, two players made, switched and a delete cancelled through the player windows, the about
# window scrolled, the achievements' tabs and wheel, the exit question cancelled, the wind wheel
# circled and the branch swept. Every shot byte-identical on two fresh data folders.
# Usage: menu_tour.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --step 0.02 --draw shots --data-home "$work/data$run" --frames 20000 \
      --input "$source/tests/menu/menu_tour.script" --log menu.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt 2>/dev/null)"
  no_report "$work/data$run" "run $run"
done
shots="first-run greeting-ann players type-name greeting-bob ann-selected greeting-ann-again delete
  delete-cancelled about about-end achievements achievements-done achievements-wheel exit mill-spun
  mill-settled branch-gust branch-rest"
same_shots $shots
# Each step shows something new: the greetings differ by the name, the windows by their panel.
cmp -s run1/greeting-ann.png run1/greeting-bob.png && fail "the greeting did not change to Bob"
cmp -s run1/greeting-bob.png run1/greeting-ann-again.png && fail "the greeting did not go back to Ann"
cmp -s run1/about.png run1/about-end.png && fail "the about slider did not scroll the credits"
cmp -s run1/achievements.png run1/achievements-done.png && fail "tab 1 did not change the tiles"
cmp -s run1/delete.png run1/delete-cancelled.png && fail "Cancel did not close the delete question"
log=run1/menu.log
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep -h 'LoadImage' $log | head -1)"
grep -q "File not found" $log && fail "a sound is missing: $(grep -h 'File not found' $log | head -1)"
[ -e run1/branch-rest.png ] || fail "the run ended before the branch sweep"
finish "menu tour: ok"
