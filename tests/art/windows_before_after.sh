#!/bin/sh
# Headless shots of the windows, the hints and the storehouse window before and after a change to
# their pictures or layout, side by side in build/test-work/windows-art/before/<run> and
# .../after/<run>. The runs: the main menu with its windows (first-run name form, players, name
# entry, about, achievements and their completed tab, exit), a name typed into the entry with the
# caret at its end and before its last letter (caret/), level 1's tutorial (hint windows with
# their arrow corner, a buyer's bubble with its digits, the hint arrow over the HUD), the hints
# run, and levels 15 and 48 (the task window with five and fourteen buyer kinds, the storehouse
# window, the for-sale boards).
# "After" is this tree's build (build/, built with its demo data); "before" is BASE (default: the
# commit before the windows moved to the shared drawing layer), exported and built in
# build/test-work/windows-art/before-tree. The runs' own checks are reported, not required: the
# shots are for people to look at.
# Usage: tests/art/windows_before_after.sh [BASE]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
first=$(git log --diff-filter=A --format=%H -- tools/windows/WindowArt.cpp | tail -1)
base=${1:-${first:+$first^}}
base=${base:-HEAD}
art=$root/build/test-work/windows-art
tree=$art/before-tree
jobs=${JOBS:-8}

rm -rf "$art"
mkdir -p "$tree/src"
git archive "$base" | tar -x -C "$tree/src"
cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$tree/build" -j"$jobs" --target brindlewick-headless profile_fixture demo-data >/dev/null
cmake --build build -j"$jobs" --target brindlewick-headless profile_fixture demo-data >/dev/null

# A name typed into the first-run form: the caret at the end, then one letter back.
caret_script=$art/caret.script
cat >"$caret_script" <<'EOF'
wait "SetCurrent 2" 1800
wait "window 9 shown" 60
+1 keydown 65 U+0041
+1 keyup 65
+1 keydown 78 U+006E
+1 keyup 78
+1 keydown 69 U+0065
+1 keyup 69
+1 keydown 75 U+006B
+1 keyup 75
+1 keydown 69 U+0065
+1 keyup 69
+2 shot caret-end.png
+1 keydown 37
+1 keyup 37
+2 shot caret-middle.png
+1 close
EOF

for side in before after; do
  if [ $side = before ]; then src=$tree/src bld=$tree/build; else src=$root bld=$root/build; fi
  out=$art/$side
  mkdir -p "$out"
  for run in menu_tour tutorial_run hints_run; do
    sh tests/scripts/$run.sh "$bld/brindlewick-headless" "$src" "$bld" "$out/$run" >"$out/$run.txt" 2>&1 ||
      echo "$run ($side) did not pass its own checks; its shots are still in $out/$run"
  done
  mkdir -p "$out/caret/build"
  ln -s "$src/media" "$out/caret/media"
  ln -s "$bld/media" "$out/caret/build/media"
  (cd "$out/caret" && "$bld/brindlewick-headless" --display 1024x768 --step 0.02 --draw shots \
    --data-home "$out/caret/home" --frames 3000 --input "$caret_script" --log run.log >/dev/null 2>&1) ||
    echo "the caret run ($side) did not end cleanly"
  python3 "$src/tests/art/shots.py" --runner "$bld/brindlewick-headless" --fixture "$bld/tests/profile_fixture" \
    --source "$src" --build "$bld" --out "$out/levels" --levels 15,48 >"$out/levels.txt" 2>&1 ||
    echo "the level shots ($side) did not all run; see $out/levels.txt"
done
echo "before: $art/before"
echo "after:  $art/after"
