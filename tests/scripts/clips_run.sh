#!/bin/sh
# The clips and the level backgrounds through brindlewick-headless on profile_fixture homes, with
# tests/scenes/clips.script: a new player's intro from the menu; the story clips 2 to 5 from the
# stones of levels 3, 10, 22 and 48 (their upgrades bought), clips 2, 3 and 5 skipped into their
# levels, the new buyer kinds' cards first, every caption on its dark outline; the backgrounds of
# levels 1, 18, 35 and 51, each frozen by the pause window. Every shot is a fixed number of
# frames after its log line and byte-identical over two runs.
# Usage: clips_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
template="$source/tests/scenes/clips.script"

# run_home <name> <tags> <stone x> <stone y> <mark> <frames> <shot> <fixture options...>: the
# script with its blanks filled and the tagged lines ("map", "skip", "bg") switched on, run twice,
# each on a fresh home.
run_home() {
  name=$1 tags=$2 x=$3 y=$4 mark=$5 frames=$6 shot=$7
  shift 7
  {
    for tag in $tags; do
      printf 's/^#\\[%s\\] //\n' "$tag"
    done
    printf 's/STONE_X STONE_Y/%s %s/\n' "$x" "$y"
    printf 's/"MARK"/"%s"/\n' "$mark"
    printf 's/+FRAMES shot SHOT/+%s shot %s/\n' "$frames" "$shot"
  } >"$name.sed"
  sed -f "$name.sed" "$template" >"$name.script"
  for run in 1 2; do
    dir=$name$run
    mkdir -p $dir
    "$fixture" --home "$work/$dir-data" --tutorial 0 "$@" 2>$dir/fixture.txt ||
      fail "$dir: no data home: $(cat $dir/fixture.txt)"
    (cd $dir && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
      "$runner" --display 1024x768 --step 0.05 --draw shots --no-audio --data-home "$work/$dir-data" \
        --frames 8000 --input "$work/$name.script" --log run.log >stdout.txt 2>stderr.txt)
    status=$?
    [ "$status" -eq 0 ] || fail "$dir exited $status: $(cat $dir/stderr.txt)"
    no_report "$work/$dir-data" "$dir"
    grep -q "LoadImage is NULL" $dir/run.log && fail "$dir: an image is missing: $(grep -m1 'LoadImage' $dir/run.log)"
    # Without a sound card no sound is missing from a list: the clicks are silent, unlogged.
    grep -q "File not found" $dir/run.log && fail "$dir: $(grep -m1 'File not found' $dir/run.log)"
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

# The clips, each at a moment of its own (frames of 1/20 s after "clip n"): the intro's chimney
# under its first caption at 10 s, the market at 5 s, the flood giving way to the bridge at
# 10 s, the orchard's second picture at 17 s, the fair at 15 s.
run_home clip1 "" 0 0 "clip 1" 200 clip1 --reached 0 --last-clip -1
run_home clip2 "map skip" 347 715 "clip 2" 100 clip2 --reached 2 --last-clip 0 --requirements
run_home clip3 "map skip" 688 704 "clip 3" 200 clip3 --reached 9 --last-clip 1 --requirements
run_home clip4 "map" 374 530 "clip 4" 340 clip4 --reached 21 --last-clip 2 --requirements
run_home clip5 "map skip" 492 221 "clip 5" 300 clip5 --reached 47 --last-clip 3 --requirements
for n in 1 2 3 4 5; do
  same clip$n clip$n
  grep -q "clip $n\$" clip${n}1/run.log || fail "clip $n did not start: $(grep -m1 'clip ' clip${n}1/run.log)"
  for m in 1 2 3 4; do
    [ "$m" -lt "$n" ] || continue
    cmp -s clip${m}1/clip$m.png clip${n}1/clip$n.png && fail "clips $m and $n look alike"
  done
done
# Each shot shows its clip's caption over the picture: on a dark outline, 4.5 : 1 at every edge.
python3 "$source/tests/art/caption_contrast.py" clip11/clip1.png clip21/clip2.png clip31/clip3.png clip41/clip4.png \
  clip51/clip5.png >captions.txt || fail "$(cat captions.txt)"
same clip3 skipped
sed -n '/clip 3$/,$p' clip31/run.log | grep -q "Load level lev10.lev" || fail "the skip did not start level 10"
cmp -s clip31/clip3.png clip31/skipped.png && fail "the skip left the clip on the screen"
# Levels 3 and 48 bring a new buyer kind: after their clip its card comes first and waits for its
# OK, as after a click on the map; level 10 brings nobody and opens its tasks window.
for n in 2 5; do
  after=$(sed -n "/clip $n\$/,\$p" clip${n}1/run.log | grep -E "Load level|window (1|14) shown")
  echo "$after" | grep -q "window 14 shown" || fail "clip $n: no new-character window after its level: $after"
  echo "$after" | grep -q "window 1 shown" && fail "clip $n: the tasks window came before the new character"
done
sed -n '/clip 3$/,$p' clip31/run.log | grep -q "window 1 shown" || fail "level 10 opened no tasks window after clip 3"

# The backgrounds, 3 s after each level's screen comes up, and the pause window over them.
for level in 1 18 35 51; do
  case $level in
    1) x=40 y=715 ;;
    18) x=461 y=582 ;;
    35) x=745 y=289 ;;
    51) x=638 y=218 ;;
  esac
  run_home bk$level "map bg" $x $y "SetCurrent 0" 60 level --reached 66 --last-clip 5 --requirements
  same bk$level level pause-1 pause-2
  file=$(printf 'lev%02d.lev' $level)
  grep -q "Load level $file" bk${level}1/run.log || fail "level $level did not load: $(grep -m1 'Load level' bk${level}1/run.log)"
  cmp -s bk${level}1/pause-1.png bk${level}1/pause-2.png || fail "level $level moved under the pause window"
  cmp -s bk${level}1/level.png bk${level}1/pause-1.png && fail "level $level: no pause window"
done
for a in 1 18 35; do
  for b in 18 35 51; do
    [ "$a" -lt "$b" ] || continue
    cmp -s bk${a}1/level.png bk${b}1/level.png && fail "levels $a and $b look alike"
  done
done
finish "clips run: ok"
