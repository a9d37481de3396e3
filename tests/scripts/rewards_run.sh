#!/bin/sh
# Menu rewards through brindlewick-headless on log lines, on profile_fixture's home with
# achievements 3 and 4 complete and neither shown nor rewarded: both fade into the menu's scene
# one after the other, then the first level start pops their cards, newest first. Every shot
# byte-identical on two fresh data folders.
# Usage: rewards_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    make_home "$work/data$run" --reached 1 --last-clip 0 --tutorial 0 --achievements 3,4 &&
    "$runner" --display 1024x768 --step 0.02 --draw shots --data-home "$work/data$run" --frames 20000 \
      --input "$source/tests/menu/rewards.script" --log rewards.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt 2>/dev/null)"
  no_report "$work/data$run" "run $run"
done
shots="fade-1a fade-1b fade-2a fade-2b faded landed-1 landed-2 landed-3 landed-4 card-1 card-2 after-cards"
same_shots $shots
# The scene changes while the rewards fade in, and the two cards differ.
cmp -s run1/fade-1a.png run1/faded.png && fail "no reward faded into the scene"
cmp -s run1/card-1.png run1/card-2.png && fail "the second card did not follow the first"
log=run1/rewards.log
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep -h 'LoadImage' $log | head -1)"
grep -q "File not found" $log && fail "a sound is missing: $(grep -h 'File not found' $log | head -1)"
grep -q "reward queue of\|dropped from the saved queue" $log && fail "the saved queue was refused"
grep -q "butterfly 2 sits on (651, 614)" $log || fail "butterfly 2 never landed beside the pumpkins"
[ -e run1/after-cards.png ] || fail "the run ended before the cards were closed"
finish "rewards run: ok"
