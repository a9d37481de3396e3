#!/bin/sh
# make_playthrough against the data it reads: it must find everything it clicks and waits for
# (the stones, the windows' buttons, the shop's slots, the bonuses and requirements, every
# requirement for sale in time), and brindlewick-headless must take the whole script it writes
# (a bad line is status 2 before the first frame); the run itself is the playthrough test.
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
finish "playthrough script: ok"
