#!/bin/sh
# Headless screenshots of levels 1, 3, 15 and 48 (the task window, the storehouse window, the map
# and its shop) and of the main menu with its windows (first-run name form, players, name entry,
# about, achievements and their tabs, exit) before and after a change to the art, side by side
# in build/test-work/art/before and build/test-work/art/after (the menu's under menu/run1).
# "After" is this tree's build (build/, built with its demo data); "before" is BASE (default: the
# commit before the shared drawing layer came in), exported and built in build/test-work/art.
# Usage: tests/art/before_after.sh [BASE] [LEVELS]    e.g. tests/art/before_after.sh HEAD~3 1,3
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
base=${1:-$(git log --diff-filter=A --format=%H -- tools/common/Draw.h | tail -1)^}
levels=${2:-1,3,15,48}
art=build/test-work/art
tree=$art/before-tree
jobs=${JOBS:-8}

rm -rf "$tree"
mkdir -p "$tree/src"
git archive "$base" | tar -x -C "$tree/src"
cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$tree/build" -j"$jobs" --target brindlewick-headless profile_fixture demo-data >/dev/null
cmake --build build -j"$jobs" --target brindlewick-headless profile_fixture demo-data >/dev/null

rm -rf "$art/before" "$art/after"
python3 tests/art/shots.py --runner "$tree/build/brindlewick-headless" --fixture "$tree/build/tests/profile_fixture" \
  --source "$tree/src" --build "$tree/build" --out "$art/before" --levels "$levels"
python3 tests/art/shots.py --runner build/brindlewick-headless --fixture build/tests/profile_fixture \
  --source . --build build --out "$art/after" --levels "$levels"
for side in before after; do
  if [ $side = before ]; then src=$root/$tree/src bld=$root/$tree/build; else src=$root bld=$root/build; fi
  sh tests/scripts/menu_tour.sh "$bld/brindlewick-headless" "$src" "$bld" \
    "$root/$art/$side/menu" >/dev/null || echo "menu tour ($side) did not pass; its shots are still in $art/$side/menu"
done
echo "before: $root/$art/before"
echo "after:  $root/$art/after"
