#!/bin/sh
# Headless screenshots of the world map with 0, 1, 10, 30 and 60 levels won, before and after a
# change to the map, in build/test-work/map/before and build/test-work/map/after (map-NN.png).
# "After" is this tree's build (build/). "Before" runs the same program on BASE's media/ with the
# map and board pictures of BASE's generators (default BASE: the commit before the map was laid
# out along its road); those two generators alone are built from BASE, into
# build/test-work/map/before-tree.
# Usage: tests/art/map_before_after.sh [BASE]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
base=${1:-$(git log --format=%H -S'local row = math.floor(i / 10)' -- media/map.lua | head -1)^}
out=build/test-work/map
tree=$out/before-tree
jobs=${JOBS:-8}

cmake --build build -j"$jobs" --target brindlewick-headless profile_fixture demo-data >/dev/null
rm -rf "$tree" "$out/before" "$out/after"
mkdir -p "$tree/src" "$tree/build/tests"
git archive "$base" media tools tests/map | tar -x -C "$tree/src"
# BASE's pictures over a copy of this build's generated data.
cp -r build/media "$tree/build/media"
# BASE's shared drawing layer, where it has one, is compiled in with each generator.
layer=$(ls "$tree/src/tools/common/Draw.cpp" "$tree/src/tools/common/Shapes.cpp" 2>/dev/null || true)
# and the lettering of the boards' titles, where BASE has it.
if [ -f "$tree/src/tools/startup/Lettering.cpp" ]; then
  layer="$layer $tree/src/tools/startup/Lettering.cpp $tree/src/tools/fonts/GlyphDesigns.cpp -I $tree/src/tools/startup -I $tree/src/tools/fonts"
fi
for tool in map/make_map_art boards/make_board_art; do
  name=$(basename "$tool")
  # shellcheck disable=SC2046,SC2086
  c++ -std=c++20 -O1 -DMAP_LUA="\"$tree/src/media/map.lua\"" -I "$tree/src/tools/common" "$tree/src/tools/$tool.cpp" $layer -o "$tree/$name" \
    $(pkg-config --cflags --libs stb) $(pkg-config --cflags --libs cairo libjpeg 2>/dev/null || true)
  "$tree/$name" "$tree/build/media"
done
ln -s "$root/build/brindlewick-headless" "$tree/build/brindlewick-headless"
ln -s "$root/build/tests/profile_fixture" "$tree/build/tests/profile_fixture"

# shots <source> <build> <folder>: the map after the menu, the pointer away from the stones.
shots() {
  src=$(cd "$1" && pwd)
  bld=$(cd "$2" && pwd)
  mkdir -p "$3"
  dest=$(cd "$3" && pwd)
  for won in 0 1 10 30 60; do
    run=$dest/run-$won
    rm -rf "$run" "$run-data"
    mkdir -p "$run/build"
    ln -s "$src/media" "$run/media"
    ln -s "$bld/media" "$run/build/media"
    if [ "$won" -eq 0 ]; then
      set -- --reached 0 --last-clip 0
    else
      set -- --reached "$won" --requirements --last-clip 4 --results "$(python3 -c "print(','.join(['2'] * $won))")"
    fi
    "$bld/tests/profile_fixture" --home "$run-data" "$@" >/dev/null
    (cd "$run" && BRINDLEWICK_DATA_DIR="$run" "$bld/brindlewick-headless" --display 1024x768 --draw shots --data-home "$run-data" \
      --frames 6000 --input "$src/tests/map/map_board.script" --log run.log >/dev/null 2>&1) || true
    if [ -s "$run/map.png" ]; then
      cp "$run/map.png" "$dest/map-$(printf %02d "$won").png"
    else
      echo "no map shot with $won won (see $run)" >&2
    fi
  done
}
shots "$tree/src" "$tree/build" "$out/before"
shots . build "$out/after"
echo "before: $root/$out/before"
echo "after:  $root/$out/after"
