#!/bin/sh
# The world map through brindlewick-headless on data homes from profile_fixture: a new player
# (the start hint; the start stone's click opens the start window), two gold cups with the next
# level lacking the rope (hover and shop hints, the shop and its tutorial, the purchase, then stone
# 3's start window and story clip), the same with it bought (stone 3's start window arms story
# clip 2 and its OK plays it), the hero's board (20 won) and the race (58 won); every shot
# byte-identical over two runs.
# Usage: map_tour.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
fixture=$5
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/map"

# run_home <name> <script> <fixture options...>: twice, each on a fresh home.
run_home() {
  name=$1
  script=$2
  shift 2
  for run in 1 2; do
    dir=$name$run
    mkdir -p $dir
    "$fixture" --home "$work/$dir-data" "$@" 2>$dir/fixture.txt || fail "$dir: no data home: $(cat $dir/fixture.txt)"
    (cd $dir && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
      "$runner" --display 1024x768 --draw shots --data-home "$work/$dir-data" --frames 6000 \
        --input "$scripts/$script" --log run.log >stdout.txt 2>stderr.txt)
    status=$?
    [ "$status" -eq 0 ] || fail "$dir exited $status: $(cat $dir/stderr.txt)"
    no_report "$work/$dir-data" "$dir"
  done
}
same() {
  name=$1
  shift
  for shot in "$@"; do
    [ -s ${name}1/$shot.png ] || fail "$name: no $shot frame"
    cmp -s ${name}1/$shot.png ${name}2/$shot.png || fail "$name: the $shot frame differs between the runs"
  done
}

run_home new map_new.script --reached 0 --last-clip 0
same new map
grep -q "_GetMain().GetGameGuiManager()->Get(GMT_START_LEVEL) 0" new1/run.log || fail "stone 1 opened no start window"
grep -q "Map buttons: 1000" new1/run.log || fail "a new player's stones: $(grep 'Map buttons' new1/run.log)"
# The start hint at stone 1 until the mouse rests on the stone, which then tells its level.
hints=$(sed -n '/GMT_START_LEVEL) 0/q;s/.*\(Map hint: \)/\1/p' new1/run.log | head -2 | tr '\n' ';')
[ "$hints" = "Map hint: StartGameHint for level 1;Map hint: NormalMapHint for level 1;" ] ||
  fail "a new player's hints: $hints"

run_home cups map_tour.script --reached 2 --results 2,2 --purse 300 --last-clip 0 --unbuy 1
same cups map stone1 stone3 clicked bought marker window
grep -q "Map buttons: 335000" cups1/run.log || fail "two gold cups and the hammer: $(grep 'Map buttons' cups1/run.log)"
cmp -s cups1/stone1.png cups1/map.png && fail "hovering stone 1 changed nothing"
for hint in "NormalMapHint for level 1" "_shintEdu_1 for level 3"; do
  grep -q "Map hint: $hint" cups1/run.log || fail "no hint $hint: $(grep 'Map hint' cups1/run.log)"
done
# The hammer's click opens the shop, not the start window; the rope's purchase opens stone 3.
first=$(grep -m1 -o "MapShopGui opened\|GMT_START_LEVEL) 2" cups1/run.log)
[ "$first" = "MapShopGui opened" ] || fail "stone 3 opened the start window with an upgrade missing"
grep -q "MapShopGui bought Rope: level 0, money 220" cups1/run.log || fail "the purchase: $(grep 'MapShopGui bought' cups1/run.log)"
cmp -s cups1/map.png cups1/marker.png && fail "stone 3 did not change after the purchase"
sed -n '/MapShopGui bought Rope/,$p' cups1/run.log | grep -q "Map buttons: 331000" || fail "no marker on stone 3 after the purchase"
grep -q "SetCurrent 3" cups1/run.log || fail "the start window's OK played no story clip"

run_home bought map_story.script --reached 2 --results 2,2 --purse 300 --last-clip 0 --requirements
same bought map window
grep -q "Map buttons: 331000" bought1/run.log || fail "the marker on stone 3: $(grep 'Map buttons' bought1/run.log)"
grep -q "_GetMain().GetGameGuiManager()->Get(GMT_START_LEVEL) 2" bought1/run.log || fail "stone 3 opened no start window"
grep -q "SetCurrent 3" bought1/run.log || fail "the start window's OK played no story clip"

run_home hero map_board.script --reached 20 --requirements --last-clip 4
same hero map
run_home race map_board.script --reached 58 --requirements --last-clip 4
same race map
cmp -s hero1/map.png race1/map.png && fail "the hero's board and the race look alike"
finish "map tour: ok"
