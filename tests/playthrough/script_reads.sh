#!/bin/sh
# make_playthrough against the data it reads: it must find everything it clicks and waits for
# (the stones, the windows' buttons, the shop's slots, the bonuses and requirements, every
# requirement for sale in time), and brindlewick-headless must take the whole script it writes
# (a bad line is status 2 before the first frame); the run itself is the playthrough test. And
# the check of the player actions against a log made for it.
# Usage: script_reads.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/../scripts/page_setup.sh"
python3 "$source/tests/playthrough/make_playthrough" playthrough.script 2>error.txt ||
  { fail "make_playthrough failed: $(cat error.txt)"; finish; }
python3 "$source/tests/playthrough/make_playthrough" from40.script --from 40 2>error.txt ||
  fail "make_playthrough --from 40 failed: $(cat error.txt)"
for script in playthrough.script from40.script; do
  "$runner" --display 1024x768 --draw shots --no-audio --step 0.05 --data-home "$work/data" --frames 1 \
    --input $script --log run.log >stdout.txt 2>stderr.txt
  status=$?
  [ "$status" -eq 0 ] || fail "$script: the runner exited $status: $(cat stderr.txt)"
done
# The log check: actions.log holds one line of each action, which it takes; each cut below
# takes one away, and the check must fail naming it.
check="$source/tests/playthrough/check_actions.py"
python3 "$check" "$source/tests/playthrough/actions.log" >check.txt 2>&1 || fail "the whole log refused: $(cat check.txt)"
while IFS='|' read -r cut named; do
  grep -v "$cut" "$source/tests/playthrough/actions.log" >cut.log
  if python3 "$check" cut.log >check.txt 2>&1; then
    fail "without \"$cut\" the log check passed"
  else
    grep -q "$named" check.txt || fail "without \"$cut\" the log check said: $(cat check.txt)"
  fi
done <<'CUTS'
Options:|options' music slider not changed
window 4 shown|about window not opened and closed
window 15 shown|exit question not opened and closed
DELETE_USER_OK|no player deleted
window 11 shown|no level restarted from the pause menu
window 13 shown|no level continued and won
worker of building 30 sold|no worker sold and hired
gardener dismissed|no gardener dismissed and hired
type 2|no rope raised to stairs
type 4|no connection raised to a teleport
left box|no shop's left box upgraded
on the ground|no bag taken on the ground
in the air|no bag taken in the air
CUTS
finish "playthrough script: ok"
