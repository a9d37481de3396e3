#!/bin/sh
# The animation page through brindlewick-demo --headless: Tab opens it. Two runs must write
# byte-identical frames, and the frames must differ from each other (the page moves).
# Usage: animation_page.sh <brindlewick-demo> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

# 20 frames a second keep the run short; the virtual clock makes it exact all the same.
cat >script.txt <<'SCRIPT'
# Tab: the animation page.
2 keydown 9
3 keyup 9
SCRIPT

for run in 1 2; do
  "$runner" --headless --frames 80 --step 0.05 --input script.txt --log run$run.log \
    --shot 45:early$run.png --shot 75:late$run.png >stdout$run.txt 2>stderr$run.txt
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat stderr$run.txt)"
  [ -s early$run.png ] && [ -s late$run.png ] || fail "run $run wrote no frames"
done
no_report "$XDG_DATA_HOME" "the run"
cmp -s early1.png early2.png || fail "frame 45 differs between runs"
cmp -s late1.png late2.png || fail "frame 75 differs between runs"
cmp -s early1.png late1.png && fail "frames 45 and 75 are the same"
if grep -q "AnimatedObject::Update()\|Error load Frame\|File not load\|expected .* pairs" run1.log; then
  fail "the log has complaints: $(grep 'AnimatedObject\|Error load\|File not load\|pairs' run1.log | head -3)"
fi
finish "animation page: ok"
