#!/bin/sh
# The two production test levels through brindlewick-headless on log lines: a site bought, its
# worker hired and walking to the door, an upgrade, an order of the second product whose raw
# goods are brought, the work, both products carried out, the worker sold, and the level kept
# while the worker was hired brought back. On each level two runs on fresh data folders write
# identical frames.
# Usage: production_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/production/production.script"
top=$(pwd)

for demo in production1 production2; do
  mkdir -p "$top/$demo"
  cd "$top/$demo" || exit 1
  run_production_twice $demo "$script" 12000 run.log
  log=run1/run.log
  for line in "Load level $build/test-levels/$demo/lev60.lev" "SetMessages TABBUILDING_BUY" "SetMessages CHAR_BUY" "EntityBuilding:: GOOO" \
      "SetMessages BUILDING_UPGRADE" "SetMessages BUILDING_TASK2" "Command bring" " GGG 1" "SetLOOP" "LOOP" \
      "SetMessages CHAR_SALE" "Command save:" "Command load: LoadAll true"; do
    grep -q "$line" $log || fail "$demo: the log has no \"$line\""
  done
  grep -q "Command bring [0-9]*: no room" $log && fail "$demo: the storehouse had no room for the goods brought"
  [ "$(grep -c 'EntityBuilding:: бежим в дом' $log)" -ge 2 ] || fail "$demo: not two products carried out"
  if grep -q "File not load\|File not found\|not found:\|Error load Frame\|LoadImage is NULL" $log; then
    fail "$demo: the log has complaints: $(grep 'File not load\|File not found\|not found:\|Error load Frame\|LoadImage is NULL' $log | head -3)"
  fi
  same_shots board construction dream work sale sold restored
  cmp -s run1/board.png run1/construction.png && fail "$demo: the purchase changed nothing"
  cmp -s run1/sale.png run1/sold.png && fail "$demo: the sale changed nothing"
  cmp -s run1/sold.png run1/restored.png && fail "$demo: the kept level brought back nothing"
  cd "$top" || exit 1
done
finish "production demo: ok"
