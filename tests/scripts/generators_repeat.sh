#!/bin/sh
# Every picture generator, run twice into two empty folders, writes the same files with the same
# bytes (no clock, no uninitialised memory, no order taken from the file system).
# Usage: generators_repeat.sh <scratch folder> <generator>...
set -u
work=$1
shift
rm -rf "$work"
failures=0
for tool in "$@"; do
  name=$(basename "$tool")
  for run in 1 2; do
    mkdir -p "$work/$name/$run"
    "$tool" "$work/$name/$run" >"$work/$name/stdout$run.txt" 2>&1 ||
      { echo "FAIL: $name exited $? on run $run: $(tail -3 "$work/$name/stdout$run.txt")"; failures=$((failures + 1)); }
  done
  [ -n "$(ls "$work/$name/1")" ] || { echo "FAIL: $name wrote nothing"; failures=$((failures + 1)); }
  if ! diff -r -q "$work/$name/1" "$work/$name/2" >"$work/$name/diff.txt"; then
    echo "FAIL: $name wrote different files on two runs: $(head -3 "$work/$name/diff.txt")"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
rm -rf "$work"
echo "generators: $# gave the same bytes twice"
