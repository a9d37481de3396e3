#!/bin/sh
# Headless shots of the clips 1 to 5 at fixed moments (the intro from the menu's Play, the story
# clips from their stones on the map) before and after a change to their art, side by side in
# build/test-work/clips/before and build/test-work/clips/after, named clip<n>-<seconds>s.png, and
# the animation and particle pages' shots in animation-page/ and particle-page/ beside them.
# "After" is this tree's build (build/); "before" is BASE (default: the commit before the clips'
# pictures moved onto the shared drawing layer), exported and built in build/test-work/clips.
# With AFTER_ONLY=1 only the after shots are made; with BEFORE_BUILD=<folder> (a build folder
# holding brindlewick-headless, brindlewick-demo, tests/profile_fixture and media/) the before
# shots come from it.
# Usage: tests/art/clip_shots.sh [BASE]    e.g. tests/art/clip_shots.sh main
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
base=${1:-$(git log --diff-filter=A --format=%H -- tools/scenes/Layer.h | tail -1)^}
out=$root/build/test-work/clips
tree=$out/before-tree
jobs=${JOBS:-8}

# Every run reads its data from its own folder (media/ and build/media/ of its side), not from
# the tree the program was built in.

# The moments of each clip, in seconds after its start.
moments() {
  case $1 in
  1) echo 2 6 10 14 20 27 32 36 40 43 ;;
  2) echo 2 6 10 15 22 ;;
  3) echo 3 8 12 20 ;;
  4) echo 3 8 12 17 21 24 28 32 ;;
  5) echo 3 8 13 17 22 26 ;;
  esac
}
# Where the clip's level stone lies on the map and the home that reaches it (none for the intro).
stone() {
  case $1 in
  2) echo "347 715 --reached 2 --last-clip 0 --requirements" ;;
  3) echo "688 704 --reached 9 --last-clip 1 --requirements" ;;
  4) echo "374 530 --reached 21 --last-clip 2 --requirements" ;;
  5) echo "492 221 --reached 47 --last-clip 3 --requirements" ;;
  esac
}

# shoot <side> <source> <build>
shoot() {
  side=$1 src=$2 bld=$3
  rm -rf "$out/$side"
  mkdir -p "$out/$side"
  for n in 1 2 3 4 5; do
    dir=$out/$side/run$n
    mkdir -p "$dir/build"
    ln -s "$src/media" "$dir/media"
    ln -s "$bld/media" "$dir/build/media"
    if [ "$n" -eq 1 ]; then
      set -- --reached 0 --last-clip -1
    else
      set -- $(stone $n | cut -d' ' -f3-)
    fi
    "$bld/tests/profile_fixture" --home "$dir/data" --tutorial 0 "$@" >/dev/null
    {
      echo 'wait "SetCurrent 2" 1800'
      echo '+10 move 512 430'
      echo '+2 press left'
      echo '+2 release left'
      if [ "$n" -ne 1 ]; then
        echo 'wait "SetCurrent 1" 600'
        echo "+30 move $(stone $n | cut -d' ' -f1-2)"
        echo '+10 press left'
        echo '+2 release left'
        echo 'wait "window 12 shown" 120'
        echo '+30 move 432 440'
        echo '+2 press left'
        echo '+2 release left'
      fi
      echo "wait \"clip $n\" 1800"
      echo '+1 move 1000 100'
      last=0
      for s in $(moments $n); do
        echo "+$(( (s - last) * 20 )) shot clip$n-${s}s.png"
        last=$s
      done
      echo '+10 close'
    } >"$dir/shots.script"
    (cd "$dir" && BRINDLEWICK_DATA_DIR="$dir" "$bld/brindlewick-headless" --display 1024x768 --step 0.05 --draw shots --no-audio \
      --data-home "$dir/data" --frames 9000 --input shots.script --log run.log >stdout.txt 2>stderr.txt) ||
      echo "clip $n ($side) exited with $?: see $dir"
    mv "$dir"/clip$n-*.png "$out/$side/" 2>/dev/null || echo "clip $n ($side): no shots, see $dir/run.log"
  done
  # The animation and particle pages of the demonstration program, whose pictures are drawn
  # by the same layer.
  for page in animation particle; do
    BRINDLEWICK_DATA_DIR="$out/$side/$page-page" sh "$root/tests/scripts/${page}_page.sh" "$bld/brindlewick-demo" "$src" "$bld" "$out/$side/$page-page" >/dev/null ||
      echo "the $page page ($side) did not pass; its shots are still in $out/$side/$page-page"
  done
}

if [ -n "${BEFORE_BUILD:-}" ]; then
  shoot before "$root" "$(cd "$BEFORE_BUILD" && pwd)"
elif [ "${AFTER_ONLY:-0}" != 1 ]; then
  rm -rf "$tree"
  mkdir -p "$tree/src"
  git archive "$base" | tar -x -C "$tree/src"
  cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
  cmake --build "$tree/build" -j"$jobs" --target brindlewick-headless brindlewick-demo profile_fixture demo-data >/dev/null
  shoot before "$tree/src" "$tree/build"
fi
[ "${AFTER:-1}" = 1 ] || exit 0
cmake --build build -j"$jobs" --target brindlewick-headless brindlewick-demo profile_fixture demo-data >/dev/null
shoot after "$root" "$root/build"
[ "${AFTER_ONLY:-0}" != 1 ] && echo "before: $out/before"
echo "after:  $out/after"
