#!/bin/sh
# brindlewick-headless started from a folder that holds no data: it finds the data from its own
# place and reaches the main menu, leaving nothing in that folder. With a data folder that
# lacks config.cfg, the assertion and the crash after it write their reports into the user's
# data folder and name them on the terminal.
# Usage: elsewhere_run.sh <brindlewick-headless> <scratch folder>
set -u
runner=$1
work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/no-data"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
printf 'wait "SetCurrent 2" 20000\n+0 close\n' >"$work/menu.script"
cd "$work/elsewhere" || exit 1

env -u BRINDLEWICK_DATA_DIR "$runner" --draw shots --data-home "$work/home" --frames 20000 --input "$work/menu.script" \
  --log "$work/menu.log" >"$work/stdout.txt" 2>"$work/stderr.txt"
status=$?
[ "$status" -eq 0 ] || fail "the run to the menu exited $status: $(cat "$work/stderr.txt")"
grep -q "SetCurrent 2" "$work/menu.log" || fail "the menu never came: $(tail -n 5 "$work/menu.log")"
[ -z "$(ls -A)" ] || fail "the run left files in its working folder: $(ls -A)"

# OK in the box traps, so both reports are written.
BRINDLEWICK_DATA_DIR="$work/no-data" "$runner" --draw shots --data-home "$work/home" --frames 100 --message-box ok \
  >"$work/stdout.txt" 2>"$work/stderr.txt"
status=$?
[ "$status" -ne 0 ] || fail "a run without config.cfg exited 0"
reports="$work/home/brindlewick"
grep -q "File not load: config.cfg" "$reports/Assert.txt" 2>/dev/null ||
  fail "Assert.txt is not in the data folder: $(ls -A "$reports" 2>&1)"
grep -qx "Report written to $reports/Assert.txt" "$work/stderr.txt" ||
  fail "stderr does not name Assert.txt: $(cat "$work/stderr.txt")"
grep -q "Backtrace:" "$reports/VopDump.dmp" 2>/dev/null || fail "VopDump.dmp is not in the data folder"
grep -qx "TobbDump created: $reports/VopDump.dmp" "$work/stdout.txt" ||
  fail "stdout does not name VopDump.dmp: $(cat "$work/stdout.txt")"
[ -z "$(ls -A)" ] || fail "the failed run left files in its working folder: $(ls -A)"

[ "$failures" -eq 0 ] || exit 1
echo "started elsewhere: ok"
