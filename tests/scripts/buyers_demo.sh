#!/bin/sh
# The buyers test level through brindlewick-headless on log lines: a countess refusing
# the ladder (bubble 37) and going back angry ("run2"), the sleeper asleep under the finger, the
# professor's monster, a full queue with its bubbles' digits and a buyer catching the goods. Two
# runs on fresh data folders write identical frames.
# Usage: buyers_demo.sh <brindlewick-headless> <source folder> <build folder> <scratch folder> <profile_fixture>
set -u
. "$(dirname "$0")/page_setup.sh"
script="$source/tests/pers/buyers.script"

# The shop and its boxes at their last map-shop level, the right box bought.
run_level_twice buyers "$script" 20000 run.log --tutorial 0 --buy 17:9 --buy 130:9 --buy 131:9
log=run1/run.log
expect() {
  grep -q "$1" $log || fail "the log has no \"$1\""
}
expect "Load level $build/test-levels/buyers/lev30.lev"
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
