#!/bin/sh
# The HUD's portrait queue on the shop test level through brindlewick-headless, marked
# on log lines: at rest, a hovered portrait with its hint fading in, and one step forward. Two runs on fresh data folders
# write identical frames.
# Usage: portraits_run.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/shop/portraits.script"

# The shop and its boxes at their last map-shop level, the right box bought.
run_level_twice shop "$script" 2400 run.log --tutorial 0 --buy 17:9 --buy 130:9 --buy 131:9
log=run1/run.log
grep -q "Command portraits: the queue steps on" $log || fail "the queue was not stepped on"
# One line on reaching the front place, one more on moving from it to the second; none while
# the mouse stays.
count=$(grep -c "!!! GamePanelPers::Update(Real eltime)" $log)
[ "$count" -eq 2 ] || fail "the hover line is in the log $count times, not twice"
if grep -q "File not load\|File not found\|not found:\|Error load Frame" $log; then
  fail "the log has complaints: $(grep 'File not load\|File not found\|not found:\|Error load Frame' $log | head -3)"
fi
same_shots rest hover190 hover205 hover220 step025 stepped
# The hovered portrait's hint: none after 1.9 s, faint at 2.05 s, opaque at 2.2 s.
cmp -s run1/hover190.png run1/hover205.png && fail "no hint fades in after 2 s of hovering"
cmp -s run1/hover205.png run1/hover220.png && fail "the hint stood still while fading in"
cmp -s run1/rest.png run1/step025.png && fail "nothing moves 0.25 s into the step"
cmp -s run1/rest.png run1/stepped.png && fail "the step left the queue as it was"
cmp -s run1/step025.png run1/stepped.png && fail "the step ended where it stood at 0.25 s"
finish "portraits run: ok"
