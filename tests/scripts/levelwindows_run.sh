#!/bin/sh
# The level windows through brindlewick-headless on log lines, over a data set whose media/
# holds its own lev01.lev (compiled by the level tool from tests/levelwindows/lev01.txt) and a
# config.cfg naming the real data after it: a level won from the storehouse window, its result
# window and the map's cup, the start window's Cancel; then, on the same data folder, a level
# left through the pause window and the continue window's Cancel, which deletes its save.
# Twice on fresh data folders: the frames are byte-identical. The program reads the run's
# folder in place of its own data. Last, on a profile_fixture home one new best time short of
# achievement 9, the reward card that replaces the result window gives the result back when
# closed.
# Usage: levelwindows_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
scripts="$source/tests/levelwindows"
tool="$build/tools/make_levels"

# The level sources with the window tests' level 1 in place of the game's.
mkdir -p levels compiled
for f in "$source/media/levels/"*; do ln -s "$f" "levels/$(basename "$f")"; done
rm levels/lev01.txt
cp "$scripts/lev01.txt" levels/lev01.txt
"$tool" --mapsettings "$source/media/mapsettings.lua" levels compiled >tool.txt 2>&1 || fail "the level tool failed: $(cat tool.txt)"

for run in 1 2; do
  mkdir -p run$run/media run$run/data
  cp compiled/lev01.lev run$run/media/lev01.lev
  ln -s "$source/media" run$run/data/media
  ln -s "$build/media" run$run/data/build
  printf '%s\n' '-- The window tests'"'"' data first, then the game'"'"'s own.' \
    'FileSysLocal = { "data/media", "data/build" }' \
    'DefaultSettings = { Music = 0.7, Sound = 0.7 }' >run$run/media/config.cfg
  (cd run$run && BRINDLEWICK_DATA_DIR="$PWD" "$runner" --display 1024x768 --draw shots --data-home "$work/home$run" \
      --frames 30000 --input "$scripts/win.script" --log win.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "win run $run exited $status: $(cat run$run/stderr.txt)"
  no_report "$work/home$run" "win run $run"
done
for shot in stat-1 stat-2 stat-3 map-cup start; do
  [ -s run1/$shot.png ] || fail "no $shot frame"
  cmp -s run1/$shot.png run2/$shot.png || fail "the $shot frame differs between fresh folders"
done
cmp -s run1/stat-1.png run1/stat-3.png && fail "the result window revealed nothing"
log=run1/win.log
grep -q "Load level lev01.lev" $log || fail "no level load line"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
grep "Map buttons:" $log | tail -1 | grep -Eq "Map buttons: [234]" ||
  fail "the map after the won level shows no cup: $(grep 'Map buttons' $log | tail -1)"
grep -q "_GetMain().GetGameGuiManager()->Get(GMT_START_LEVEL) 1" $log || fail "level 2 opened no start window"
grep -A1000 "window 12 shown" $log | grep -q "Load level lev02.lev" && fail "Cancel started level 2"

# The progress file: version (4 bytes), the map's click flag (1), the reached level (u16) and the
# map money (i32), little-endian.
progress=$(ls "$work/home1/brindlewick/"Save*_5.dat 2>/dev/null | head -1)
if [ -z "$progress" ]; then
  fail "the won level saved no progress"
else
  reached=$(od -An -tu2 -j5 -N2 "$progress" | tr -d ' ')
  money=$(od -An -td4 -j7 -N4 "$progress" | tr -d ' ')
  [ "$reached" = 1 ] || fail "the progress holds reached level $reached"
  [ "$money" -gt 0 ] || fail "the stars did not raise the map money ($money)"
fi

(cd run1 && BRINDLEWICK_DATA_DIR="$PWD" "$runner" --display 1024x768 --draw shots --data-home "$work/home1" --frames 20000 \
    --input "$scripts/continue.script" --log continue.log >continue-stdout.txt 2>continue-stderr.txt)
status=$?
[ "$status" -eq 0 ] || fail "the continue run exited $status: $(cat run1/continue-stderr.txt)"
no_report "$work/home1" "the continue run"
[ -s run1/continue.png ] || fail "no continue frame"
grep -q "window 13 shown" run1/continue.log || fail "the saved level opened no continue window"
ls "$work/home1/brindlewick/"Save*_4.dat >/dev/null 2>&1 && fail "Cancel kept the saved level"

# The reward card over the result window.
mkdir -p reward/media reward/data
cp compiled/lev01.lev reward/media/lev01.lev
cp run1/media/config.cfg reward/media/config.cfg
ln -s "$source/media" reward/data/media
ln -s "$build/media" reward/data/build
make_home "$work/reward-home" --reached 0 --last-clip 0 --tutorial 0 --progress 9:9
(cd reward && BRINDLEWICK_DATA_DIR="$PWD" "$runner" --display 1024x768 --draw shots --data-home "$work/reward-home" --frames 30000 \
    --input "$scripts/reward.script" --log reward.log >stdout.txt 2>stderr.txt)
status=$?
[ "$status" -eq 0 ] || fail "the reward run exited $status: $(cat reward/stderr.txt)"
no_report "$work/reward-home" "the reward run"
log=reward/reward.log
windows=$(grep -oE "window (2|7|16) shown" $log | tr '\n' ' ')
case "$windows" in
  *"window 2 shown window 7 shown window 16 shown window 2 shown"*) ;;
  *) fail "the result window did not come back after the card: $windows" ;;
esac
cmp -s reward/card.png reward/result.png && fail "the card was still up when the result came back"
grep "Map buttons:" $log | tail -1 | grep -Eq "Map buttons: [234]" ||
  fail "the map after the card shows no cup: $(grep 'Map buttons' $log | tail -1)"
progress="$work/reward-home/brindlewick/Save0_5.dat"
reached=$(od -An -tu2 -j5 -N2 "$progress" | tr -d ' ')
[ "$reached" = 1 ] || fail "after the card the progress holds reached level $reached"
finish "level windows run: ok"
