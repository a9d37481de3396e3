#!/bin/sh
# The headless runner from outside, as checks and screenshots use it: its options, its exit
# status and its log, on the demo program's pages (brindlewick-demo --headless).
# Usage: runner.sh <brindlewick-demo> <scratch folder> [<source> <build>]
set -u
runner=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# The program runs from a project folder: the data it reads ("media", "build/media") is
# linked into the scratch folder.
if [ $# -ge 4 ]; then
  ln -s "$3/media" "$work/media"
  mkdir -p "$work/build"
  ln -s "$4/media" "$work/build/media"
fi
cd "$work" || exit 1
# Saves and reports of the runs below (none passes --data-home).
export XDG_DATA_HOME="$work/data-home"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A plain run: exit 0, the log stamped with the virtual time of day.
"$runner" --headless --frames 120 --step 0.016 --log out.log >stdout.txt 2>stderr.txt
status=$?
[ "$status" -eq 0 ] || fail "plain run exited $status: $(cat stderr.txt)"
grep -qx "00:00:00: Creating DirectInput" out.log || fail "out.log lacks the input line: $(cat out.log)"
[ ! -e data-home/brindlewick/Assert.txt ] || fail "a plain run wrote Assert.txt"

# A script that closes the window early still ends with 0.
printf '# close early\n1 move 5 5\n2 press left\n3 release left\n4 focus 0\n5 focus 1\n6 close\n' >script.txt
"$runner" --headless --frames 1000 --input script.txt --message-box ok 2>stderr.txt
status=$?
[ "$status" -eq 0 ] || fail "scripted run exited $status: $(cat stderr.txt)"

# Bad command lines and scripts: one stderr line naming the problem, status 2, nothing run.
expect_refusal() {
  what=$1
  shift
  "$runner" --headless "$@" --log refused.log >/dev/null 2>stderr.txt
  status=$?
  [ "$status" -eq 2 ] || fail "$what: exit $status, expected 2"
  [ "$(wc -l <stderr.txt)" -eq 1 ] || fail "$what: stderr is not one line: $(cat stderr.txt)"
  grep -q -- "$EXPECT" stderr.txt || fail "$what: stderr does not name $EXPECT: $(cat stderr.txt)"
  [ ! -e refused.log ] || fail "$what: ran although refused"
  rm -f refused.log
}
EXPECT="--bogus" expect_refusal "unknown option" --frames 5 --bogus
EXPECT="--frames" expect_refusal "zero frames" --frames 0
EXPECT="--step" expect_refusal "negative step" --frames 5 --step -1
EXPECT="missing.txt" expect_refusal "unreadable script" --frames 5 --input missing.txt
mkdir -p folder.txt
EXPECT="folder.txt" expect_refusal "a folder as the script" --frames 5 --input folder.txt
printf '1 move 1 1\n3 close\n2 focus 0\n' >backwards.txt
EXPECT="backwards.txt:3:" expect_refusal "out-of-order script" --frames 5 --input backwards.txt
printf '1 move 1 1\n2 wiggle\n' >malformed.txt
EXPECT="malformed.txt:2:" expect_refusal "malformed script" --frames 5 --input malformed.txt

EXPECT="--draw" expect_refusal "unknown drawing mode" --frames 5 --draw some
printf 'wait "x" 10\nrepeat until "y" 5\n+1 close\n' >unclosed.txt
EXPECT="unclosed.txt:2:" expect_refusal "a block without end" --frames 5 --input unclosed.txt

# --help lists the options on stdout and runs nothing.
"$runner" --headless --help --frames 0 >help.txt 2>stderr.txt
status=$?
[ "$status" -eq 0 ] || fail "--help exited $status"
for option in --frames --input --shot --draw --data-home --level; do
  grep -q -- "$option" help.txt || fail "--help does not list $option"
done
[ ! -s stderr.txt ] || fail "--help wrote to stderr: $(cat stderr.txt)"

# A wait that runs out of frames ends the run with 3, naming its line.
printf '+2 move 5 5\n# then\nwait "no such line" 20\n+1 close\n' >timeout.txt
"$runner" --headless --frames 1000 --input timeout.txt --log timeout.log >/dev/null 2>stderr.txt
status=$?
[ "$status" -eq 3 ] || fail "an expired wait exited $status, expected 3"
grep -q "timeout.txt:3:.*no such line" stderr.txt || fail "the expired wait is not named: $(cat stderr.txt)"

# --draw shots rasterises only the shot frames, and those exactly as --draw all does; a script
# shot after a wait follows the log.
printf 'wait "Create Texture" 100\n+5 shot waited.png\n' >shots.txt
"$runner" --headless --frames 40 --shot 30:all.png --draw all --input shots.txt --log all.log 2>stderr.txt ||
  fail "--draw all run failed: $(cat stderr.txt)"
cp waited.png waited-all.png 2>/dev/null
"$runner" --headless --frames 40 --shot 30:shots.png --draw shots --input shots.txt --log shots.log 2>stderr.txt ||
  fail "--draw shots run failed: $(cat stderr.txt)"
cmp -s all.png shots.png || fail "--draw shots drew frame 30 differently"
[ -s waited.png ] && cmp -s waited.png waited-all.png || fail "the script's shot differs between the modes or is missing"

[ "$failures" -eq 0 ] || exit 1
echo "runner checks passed"
