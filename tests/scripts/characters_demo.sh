#!/bin/sh
# The characters test level with the gallery of the runner's `do` lines, through
# brindlewick-headless on log lines: the gallery at three names and with goods, a walker's mirrored run, ladder and rope climbs, a teleport, the path
# preview and its end burst, a bubble and an upgrade, a money label at 0.2 s and 0.7 s and
# effect kinds 5 and 11, as screenshots that are byte-identical on two runs; the log names
# every animation set loaded once.
# Usage: characters_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"

run_level_twice characters "$source/tests/characters/characters.script" 20000 characters.log --tutorial 0
shots="gallery1 gallery2 gallery3 goods run ladder rope preview endburst teleport dream_upgrade label02 label07
  kind5 kind11"
same_shots $shots
cmp -s run1/gallery1.png run1/gallery2.png && fail "the next name changed nothing"
cmp -s run1/gallery2.png run1/gallery3.png && fail "the second next name changed nothing"
cmp -s run1/gallery3.png run1/goods.png && fail "carrying changed nothing"
cmp -s run1/preview.png run1/endburst.png && fail "the preview did not move on"
cmp -s run1/label02.png run1/label07.png && fail "the label did not move"
log=run1/characters.log
grep -q "Load level $build/test-levels/characters/lev30.lev" $log || fail "the characters level was not loaded"
for id in 139 140 141 142 143 144 145 146 147 148 150 151 152 154 153 132 136 133 26 30 34 46 50 62 134 38 42 54 \
  58 66; do
  count=$(grep -c "LOAD id $id," $log)
  [ "$count" -eq 1 ] || fail "set $id loaded $count times"
done
grep -q "Gallery: peasant sent to (5,23): walks" $log || fail "the peasant was not sent right"
grep -q "Gallery: peasant sent to (14,15): stays" $log || fail "the top's right part was reachable"
grep -q "gardener arrived at (11,23)" $log || fail "the gardener did not ride the teleport"
grep -q "Gallery: gardener dream 7" $log || fail "the bubble did not reach frame 7"
grep -q "Gallery: gardener upgrade shown, level 1" $log || fail "the upgrade was not shown"
grep -q "Gallery: effect 5 at 300,640 placed" $log || fail "kind 5 not placed"
grep -q "Gallery: effect 11 at 700,640 placed" $log || fail "kind 11 not placed"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
finish "characters demo: ok"
