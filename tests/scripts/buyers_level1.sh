#!/bin/sh
# Level 1 from the map's list with its real buyers through brindlewick-headless on log lines:
# carrots ordered and moved to the shop until a buyer is sent; he steps up to the counter, is
# served from the left box and walks out with the carrots, the money label over the shop.
# Usage: buyers_level1.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

mkdir -p run
(cd run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
  "$runner" --display 1024x768 --draw shots --data-home "$work/data" --frames 30000 \
    --input "$source/tests/pers/level1_buyer.script" --log level.log >stdout.txt 2>stderr.txt)
status=$?
[ "$status" -eq 0 ] || fail "the run exited $status: $(cat run/stderr.txt)"
no_report "$work/data" "the run"
log=run/level.log
for line in "Load level lev01.lev" "shop->GetCommand" "GOOOOOO TOBB" "Начало продажи" "GGET L 84"; do
  grep -q "$line" $log || fail "the log has no \"$line\""
done
grep -q "Ошибка типа\|No sound" $log && fail "a buyer complains: $(grep 'Ошибка типа\|No sound' $log | head -1)"
for shot in start counter leaving; do
  [ -s run/$shot.png ] || fail "no $shot frame"
done
cmp -s run/counter.png run/leaving.png && fail "nothing changed after the sale"
finish "buyers level 1: ok"
