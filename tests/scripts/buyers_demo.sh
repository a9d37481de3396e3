#!/bin/sh
# The buyers demonstration level through brindlewick-headless on log lines: a countess refusing
# the ladder (bubble 37) and going back angry ("run2"), the sleeper asleep under the finger, the
# professor's monster, a full queue with its bubbles' digits and a buyer catching the goods. Two
# runs on fresh data folders write identical frames.
# Usage: buyers_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/pers/buyers.script"

run_demo_twice buyers "$script" 20000 run.log
log=run1/run.log
expect() {
  grep -q "$1" $log || fail "the log has no \"$1\""
}
expect "Level demo buyers"
expect "____RETURN +++"
expect "shop->GetCommand"
expect "GOOOOOO TOBB"
expect "Начало продажи"
if grep -q "File not load\|File not found\|not found:\|Error load Frame\|Ошибка типа" $log; then
  fail "the log has complaints: $(grep 'File not load\|File not found\|not found:\|Error load Frame\|Ошибка типа' $log | head -3)"
fi
same_shots refused goesback asleep monster fullqueue drope
cmp -s run1/refused.png run1/goesback.png && fail "the countess did not go back"
cmp -s run1/fullqueue.png run1/drope.png && fail "nobody was served"
finish "buyers demo: ok"
