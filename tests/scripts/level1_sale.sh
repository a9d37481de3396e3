#!/bin/sh
# Level 1 through brindlewick-headless on log lines, from a fresh data folder: a harvest taken
# from the storehouse window onto the shop's shelves is bought by a buyer, who carries it out.
# Two runs write identical frames.
# Usage: level1_sale.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/level/level1_sale.script"

for run in 1 2; do
  mkdir -p run$run
  (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    "$runner" --display 1024x768 --draw shots --data-home "$work/data$run" --frames 30000 \
      --input "$script" --log sale.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
  no_report "$work/data$run" "run $run"
done
log=run1/sale.log
for line in "Load level lev01.lev" "into the storehouse" "Начало продажи" "НЕ работаем"; do
  grep -q "$line" $log || fail "the log has no \"$line\""
done
same_shots sale carried
cmp -s run1/sale.png run1/carried.png && fail "nothing moved after the sale"
finish "level 1 sale: ok"
