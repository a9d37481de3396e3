#!/bin/sh
# Headless shots of the level's characters and the demonstration pages before and after a change
# to their pictures (tools/characters, tools/images, tools/guidemo), side by side in
# build/test-work/characters-art/before/<run> and .../after/<run>. The runs: the characters
# demo (the gallery of every figure, goods in hand, climbing, bubbles), level 1's gardener and
# the juicer's boy with the production boys, level 1's buyers, the buyers demo (bubbles with
# their digits, a refusal, an angry buyer), the fairies, level 3's thief and his cage, the HUD's
# portraits, the demo screen (arrow, atlas, backdrop, badge), the GUI page, and the main menu
# through the thief's run past the girl.
# "After" is this tree's build (build/, built with its demo data); "before" is the same build's
# data (found through BRINDLEWICK_DATA_DIR) with the pictures of those three generators as BASE
# drew them (default: the commit before the characters moved to the shared drawing layer),
# compiled here on their own. The runs' own checks are reported, not required: the shots are
# for people to look at.
# Usage: tests/art/characters_before_after.sh [BASE]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
first=$(git log --diff-filter=A --format=%H -- tools/characters/CharacterArt.cpp | tail -1)
base=${1:-${first:+$first^}}
base=${base:-HEAD}
art=$root/build/test-work/characters-art
old=$art/before-src
jobs=${JOBS:-8}

cmake --build build -j"$jobs" --target brindlewick-headless brindlewick-demo profile_fixture demo-data >/dev/null

rm -rf "$art"
mkdir -p "$old" "$art/before-bin" "$art/before-build" "$art/before-root/build"
git archive "$base" tools/common tools/characters tools/images tools/guidemo | tar -x -C "$old"
common=""
for f in Draw.cpp Shapes.cpp; do
  [ -f "$old/tools/common/$f" ] && common="$common $old/tools/common/$f"
done
cp -RL build/media "$art/before-build/media"
# The game finds its data under BRINDLEWICK_DATA_DIR: the source's media and the build's pictures.
ln -s "$root/media" "$art/before-root/media"
ln -s "$art/before-build/media" "$art/before-root/build/media"
for tool in characters images guidemo; do
  # shellcheck disable=SC2086 # the lists are word lists
  g++ -std=c++20 -O1 -w -I"$old/tools/common" $(pkg-config --cflags cairo stb) "$old/tools/$tool"/*.cpp $common \
    $(pkg-config --libs cairo libjpeg stb) -o "$art/before-bin/$tool"
  "$art/before-bin/$tool" "$art/before-build/media"
done

menu_script=$art/menu-thief.script
{
  echo 'wait "SetCurrent 2" 600'
  for k in 1 2 3 4 5 6 7 8 9 10 11 12; do echo "+20 shot menu-thief-$k.png"; done
  echo '+1 close'
} >"$menu_script"

for side in before after; do
  if [ $side = before ]; then bld=$art/before-build data=$art/before-root; else bld=$root/build data=$root; fi
  export BRINDLEWICK_DATA_DIR="$data"
  out=$art/$side
  mkdir -p "$out"
  for run in characters_demo workers_run buyers_level1 buyers_demo fairy_run portraits_run thieves_run; do
    sh tests/scripts/$run.sh "$root/build/brindlewick-headless" "$root" "$bld" "$out/$run" \
      "$root/build/tests/profile_fixture" >"$out/$run.txt" 2>&1 ||
      echo "$run ($side) did not pass its own checks; its shots are still in $out/$run"
  done
  sh tests/scripts/gui_page.sh "$root/build/brindlewick-demo" "$root" "$bld" "$out/gui_page" >"$out/gui_page.txt" 2>&1 ||
    echo "gui_page ($side) did not pass its own checks; its shots are still in $out/gui_page"
  # The demo screen and the menu, each shot once.
  for page in demo_screen menu; do
    mkdir -p "$out/$page/build"
    ln -s "$root/media" "$out/$page/media"
    ln -s "$bld/media" "$out/$page/build/media"
  done
  (cd "$out/demo_screen" && "$root/build/brindlewick-demo" --headless --frames 4 --shot 3:demo.png >stdout.txt 2>&1) ||
    echo "the demo screen ($side) did not run"
  "$root/build/tests/profile_fixture" --home "$out/menu/home" --name Ann --reached 1 --last-clip 0 --tutorial 0
  (cd "$out/menu" && "$root/build/brindlewick-headless" --display 1024x768 --step 0.05 --draw shots \
    --data-home "$out/menu/home" --frames 2000 --input "$menu_script" --log menu.log >stdout.txt 2>&1) ||
    echo "the menu run ($side) did not pass"
done
echo "before: $art/before"
echo "after:  $art/after"
