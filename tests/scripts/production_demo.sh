#!/bin/sh
# The two production demonstration levels through brindlewick-headless on log lines: a site
# bought, its worker hired and walking to the door, an upgrade, an order of the second product
# whose raw goods R brings, the work, both products carried out, the worker sold, and the level
# kept by F5 while the worker was hired brought back by F9. On each demo two runs on fresh data
# folders write identical frames.
# Usage: production_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/production/production.script"
top=$(pwd)

for demo in production1 production2; do
  mkdir -p "$top/$demo"
  cd "$top/$demo" || exit 1
  run_demo_twice $demo "$script" 12000 run.log
  log=run1/run.log
  for line in "Level demo $demo" "SetMessages TABBUILDING_BUY" "SetMessages CHAR_BUY" "EntityBuilding:: GOOO" \
      "SetMessages BUILDING_UPGRADE" "SetMessages BUILDING_TASK2" "Level demo: R brings" " GGG 1" "SetLOOP" "LOOP" \
      "SetMessages CHAR_SALE" "Level demo: SaveAll kept" "Level demo: LoadAll true"; do
    grep -q "$line" $log || fail "$demo: the log has no \"$line\""
  done
  grep -q "Level demo: R brings [0-9]*: no room" $log && fail "$demo: the storehouse had no room for R's goods"
  [ "$(grep -c 'EntityBuilding:: бежим в дом' $log)" -ge 2 ] || fail "$demo: not two products carried out"
  if grep -q "File not load\|File not found\|not found:\|Error load Frame\|LoadImage is NULL" $log; then
    fail "$demo: the log has complaints: $(grep 'File not load\|File not found\|not found:\|Error load Frame\|LoadImage is NULL' $log | head -3)"
  fi
  same_shots board construction dream work sale sold restored
  cmp -s run1/board.png run1/construction.png && fail "$demo: the purchase changed nothing"
  cmp -s run1/sale.png run1/sold.png && fail "$demo: the sale changed nothing"
  cmp -s run1/sold.png run1/restored.png && fail "$demo: F9 brought back nothing"
  cd "$top" || exit 1
done
finish "production demo: ok"
