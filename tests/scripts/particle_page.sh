#!/bin/sh
# The particle page through brindlewick-demo --headless: three Tabs open it, the pointer moves, a left
# click starts a burst. Screenshots of the burst at its start, its spread and its fall must be
# byte-identical on two runs and differ from each other, and the log's count of running copies
# must fall back after the burst's window.
# Usage: particle_page.sh <brindlewick-demo> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

cat >script.txt <<'SCRIPT'
# Tab three times: the particle page.
2 keydown 9
3 keyup 9
4 keydown 9
5 keyup 9
6 keydown 9
7 keyup 9
# The sparkle follows the pointer; a click bursts stars under it.
10 move 300 300
20 move 500 400
30 press left
31 release left
45 move 700 300
SCRIPT

for run in 1 2; do
  "$runner" --headless --frames 100 --step 0.04 --input script.txt --log run$run.log \
    --shot 31:start$run.png --shot 38:spread$run.png --shot 55:fall$run.png >stdout$run.txt 2>stderr$run.txt
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat stderr$run.txt)"
  for shot in start spread fall; do
    [ -s $shot$run.png ] || fail "run $run wrote no $shot frame"
  done
done
no_report "$XDG_DATA_HOME" "the run"
for shot in start spread fall; do
  cmp -s ${shot}1.png ${shot}2.png || fail "the $shot frame differs between runs"
done
cmp -s start1.png spread1.png && fail "the start and spread frames are the same"
cmp -s spread1.png fall1.png && fail "the spread and fall frames are the same"
grep -q "Create Texture: particle_keys.png" run1.log || fail "the page's keys were not loaded"
grep -q "LoadImage is NULL" run1.log && fail "an image is missing: $(grep 'LoadImage' run1.log | head -1)"
# Sparkle and trail, then the burst on top, then back to the two.
counts=$(grep -o "Particle page: [0-9]* running copies" run1.log | grep -o "[0-9][0-9]*" | tr '\n' ' ')
case "$counts" in
  "2 3 2 "*) ;;
  *) fail "running copies went: $counts" ;;
esac
finish "particle page: ok"
