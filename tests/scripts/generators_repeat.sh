#!/bin/sh
# Every picture generator, run twice into two empty folders, writes the same files with the same
# bytes (no clock, no uninitialised memory, no order taken from the file system).
# A generator that takes more than its output folder is given as "<tool>|<argument>|...": the
# arguments follow the folder, each "@" in them standing for the run's folder.
# Usage: generators_repeat.sh <scratch folder> <generator>...
set -u
work=$1
shift
count=$#
rm -rf "$work"
failures=0
for spec in "$@"; do
  tool=${spec%%|*}
  extra=
  [ "$tool" = "$spec" ] || extra=${spec#*|}
  name=$(basename "$tool")
  for run in 1 2; do
    out="$work/$name/$run"
    mkdir -p "$out"
    set -f
    saved_ifs=$IFS
    IFS='|'
    # shellcheck disable=SC2046 # split on | alone, no globbing
    set -- $(printf '%s' "$extra" | sed "s|@|$out|g")
    IFS=$saved_ifs
    set +f
    "$tool" "$out" "$@" >"$work/$name/stdout$run.txt" 2>&1 ||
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
echo "generators: $count gave the same bytes twice"
