#!/bin/sh
# The animation page through brindlewick-headless: Tab opens it, H hides decorations 0-2,
# S shows them again, I switches the hint arrow's picture and the pointer over the arrow
# brightens it. Two runs must write byte-identical frames, and the frames must differ from
# each other (the page moves).
# Usage: animation_page.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

# 20 frames a second keep the run short; the virtual clock makes it exact all the same.
cat >script.txt <<'SCRIPT'
# Tab: the animation page.
2 keydown 9
3 keyup 9
# H hides decorations 0-2; S brings them back.
30 keydown 72
31 keyup 72
50 keydown 83
51 keyup 83
# I: the arrow's second picture; then the pointer over the arrow.
55 keydown 73
56 keyup 73
60 move 160 480
SCRIPT

for run in 1 2; do
  "$runner" --demo --frames 80 --step 0.05 --input script.txt --log run$run.log \
    --shot 45:hidden$run.png --shot 75:shown$run.png >stdout$run.txt 2>stderr$run.txt
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat stderr$run.txt)"
  [ -s hidden$run.png ] && [ -s shown$run.png ] || fail "run $run wrote no frames"
done
no_report "$XDG_DATA_HOME" "the run"
cmp -s hidden1.png hidden2.png || fail "frame 45 differs between runs"
cmp -s shown1.png shown2.png || fail "frame 75 differs between runs"
cmp -s hidden1.png shown1.png && fail "frames 45 and 75 are the same"
if grep -q "AnimatedObject::Update()\|Error load Frame\|File not load\|expected .* pairs" run1.log; then
  fail "the log has complaints: $(grep 'AnimatedObject\|Error load\|File not load\|pairs' run1.log | head -3)"
fi
finish "animation page: ok"
