#!/bin/sh
# The GUI page through brindlewick-demo --headless: Tab twice opens it; the pointer goes onto the OK
# button, holds, releases and moves away. One click is logged and counted, the four frames show
# the normal, over, pressed and normal looks, and two runs write identical frames. A press
# dragged off the button and released elsewhere clicks nothing.
# Usage: gui_page.sh <brindlewick-demo> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

# The window is centred: OK spans 304..432 x 472..512.
cat >click.txt <<'SCRIPT'
2 keydown 9
3 keyup 9
4 keydown 9
5 keyup 9
10 move 368 492
20 press left
30 release left
40 move 900 700
SCRIPT
cat >drag.txt <<'SCRIPT'
2 keydown 9
3 keyup 9
4 keydown 9
5 keyup 9
10 move 368 492
20 press left
25 move 900 700
30 release left
SCRIPT

for run in 1 2; do
  "$runner" --headless --frames 50 --input click.txt --log click$run.log --shot 8:normal$run.png --shot 15:over$run.png \
    --shot 25:pressed$run.png --shot 45:away$run.png >stdout$run.txt 2>stderr$run.txt
  status=$?
  [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat stderr$run.txt)"
done
no_report "$XDG_DATA_HOME" "the run"
clicks=$(grep -c "SetMessages GUIDEMO_OK_BUTTON" click1.log)
[ "$clicks" -eq 1 ] || fail "$clicks clicks logged, not 1"
[ "$(grep -c "SetMessages" click1.log)" -eq 1 ] || fail "other clicks were logged: $(grep SetMessages click1.log)"
last=$(grep "GuiDemo clicks" click1.log | tail -n 1)
case "$last" in
  *"GuiDemo clicks 1") ;;
  *) fail "the counter ends at \"$last\", not 1" ;;
esac
for shot in normal over pressed away; do
  [ -s ${shot}1.png ] || fail "no $shot frame"
  cmp -s ${shot}1.png ${shot}2.png || fail "the $shot frame differs between runs"
done
cmp -s normal1.png over1.png && fail "normal and over frames are the same"
cmp -s over1.png pressed1.png && fail "over and pressed frames are the same"
if grep -q "File not load\|not found" click1.log; then
  fail "the log has complaints: $(grep 'File not load\|not found' click1.log | head -3)"
fi

"$runner" --headless --frames 40 --input drag.txt --log drag.log >/dev/null 2>stderr-drag.txt || fail "the drag run failed: $(cat stderr-drag.txt)"
if grep -q "SetMessages" drag.log; then
  fail "a press dragged off clicked: $(grep SetMessages drag.log)"
fi

finish "gui page: ok"
