#!/bin/sh
# Shots of the start-up's pictures for people to look at (not a check of how they look): the four
# cards before the menu, the main loading screen, the menu with every reward earned and the
# level loading screen, from the build given; with a second build folder, the same shots from it
# into before/ beside after/, so a change of art can be seen side by side.
# Usage: art_shots.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
#        [<other brindlewick-headless> <other source folder> <other build folder>]
set -u
. "$(dirname "$0")/page_setup.sh"

# shoot <name> <runner> <source> <build>
shoot() {
  mkdir -p "$1"
  (cd "$1" && ln -s "$3/media" media && mkdir -p build && ln -s "$4/media" build/media &&
    make_home "$work/data-$1" --reached 1 --last-clip 0 --tutorial 0 \
      --achievements 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14 &&
    "$2" --display 1024x768 --step 0.05 --draw shots --data-home "$work/data-$1" --frames 6000 \
      --input "$source/tests/startup/art_shots.script" --log run.log >stdout.txt 2>stderr.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "the $1 run exited $status: $(cat "$1/stderr.txt" 2>/dev/null)"
  no_report "$work/data-$1" "the $1 run"
  grep -q "LoadImage is NULL" "$1/run.log" && fail "the $1 run misses a picture: $(grep -h LoadImage "$1/run.log" | head -1)"
  for shot in logo1 logo2 logo3 logo4 main-loading menu-rewards level-loading-a; do
    [ -s "$1/$shot.png" ] || fail "no $shot shot in $1/"
  done
}

shoot after "$runner" "$source" "$build"
[ $# -ge 8 ] && shoot before "$6" "$7" "$8"
finish "art shots: $work/after$([ $# -ge 8 ] && echo " and $work/before")"
