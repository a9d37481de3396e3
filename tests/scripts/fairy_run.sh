#!/bin/sh
# The fairies of both production test levels through brindlewick-headless on log lines:
# an order whose raw goods are brought, her flights on curves to the storehouse and back, the door
# over her as she goes in, and the product stored; two runs on fresh data folders write
# identical frames.
# Usage: fairy_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/thieves/fairy.script"
top=$(pwd)

for demo in production1 production2; do
  mkdir -p "$top/$demo"
  cd "$top/$demo" || exit 1
  run_production_twice $demo "$script" 12000 run.log
  log=run1/run.log
  for line in "Load level $build/test-levels/$demo/lev60.lev" "SetMessages BUILDING_TASK1" "Command bring" "PersFairy::SetIJ"; do
    grep -q "$line" $log || fail "$demo: the log has no \"$line\""
  done
  [ "$(grep -c 'mFlySpeed' $log)" -ge 4 ] || fail "$demo: not four flights"
  grep -q "! Error vector c=0 && s=0" $log && fail "$demo: a flight without a direction"
  if grep -q "File not load\|File not found\|not found:\|Error load Frame\|LoadImage is NULL" $log; then
    fail "$demo: the log has complaints: $(grep 'File not load\|File not found\|not found:\|Error load Frame\|LoadImage is NULL' $log | head -3)"
  fi
  same_shots flight door stored
  cmp -s run1/flight.png run1/door.png && fail "$demo: the fairy did not move"
  cd "$top" || exit 1
done
finish "fairy run: ok"
