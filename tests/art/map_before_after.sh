#!/bin/sh
# Headless screenshots of the world map with 0, 1, 10, 30 and 60 levels won, before and after a
# change to the map, in build/test-work/map/before and build/test-work/map/after (map-NN.png).
# "After" is this tree's build (build/); "before" is BASE (default: the commit before the map
# was laid out along its road), exported and built in build/test-work/map/before-tree.
# Usage: tests/art/map_before_after.sh [BASE]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
base=${1:-$(git log --format=%H -S'local row = math.floor(i / 10)' -- media/map.lua | head -1)^}
out=build/test-work/map
tree=$out/before-tree
jobs=${JOBS:-8}

rm -rf "$tree"
mkdir -p "$tree/src"
git archive "$base" | tar -x -C "$tree/src"
cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$tree/build" -j"$jobs" --target brindlewick-headless profile_fixture demo-data >/dev/null
cmake --build build -j"$jobs" --target brindlewick-headless profile_fixture demo-data >/dev/null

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
    results=$(python3 -c "print(','.join(['2'] * $won))")
    set -- --reached "$won" --requirements --last-clip 4
    [ "$won" -eq 0 ] || set -- "$@" --results "$results"
    [ "$won" -gt 0 ] || set -- --reached 0 --last-clip 0
    "$bld/tests/profile_fixture" --home "$run-data" "$@" >/dev/null
    (cd "$run" && "$bld/brindlewick-headless" --display 1024x768 --draw shots --data-home "$run-data" \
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
