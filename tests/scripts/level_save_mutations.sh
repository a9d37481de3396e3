#!/bin/sh
# Damaged level saves from real play: levels are played for a while and closed, which saves
# them; each save is continued once as it is (the level must be won) and then with single bits
# flipped at seeded places of its records. Every damaged save must be refused (kept aside, the
# level afresh) or accepted and the level still won by the playthrough routine within its hour;
# never a crash, an assertion or a level that cannot be won.
# Usage: level_save_mutations.sh <brindlewick-headless> <source folder> <build folder> <scratch
#        folder> <profile_fixture> [flips per level] [parallel runs]
set -u
. "$(dirname "$0")/page_setup.sh"
flips=${6:-12}
jobs=${7:-6}
levels="8 22 40"
make_continue="$source/tests/playthrough/make_continue"
run() { # run <home> <script> <log>
  "$runner" --display 1024x768 --draw shots --no-audio --step 0.05 --data-home "$1" --frames 200000 \
    --input "$2" --log "$3" >/dev/null 2>"$3.stderr"
}

for n in $levels; do
  python3 "$make_continue" save "$n" save$n.script && python3 "$make_continue" continue "$n" continue$n.script ||
    fail "make_continue failed for level $n"
  # shellcheck disable=SC2046
  make_home "$work/home$n" $(python3 "$make_continue" options "$n")
  run "$work/home$n" save$n.script save$n.log
  [ -s "$work/home$n/brindlewick/Save0_4.dat" ] || fail "level $n left no level save: $(tail -3 save$n.log)"
done
[ "$failures" -eq 0 ] || finish ""

# The trials: level, flipped byte (0: none) and bit, from a fixed seed; the header (version,
# level index, sales) is the continue window's to check, so flips start after it.
python3 - "$work" "$flips" $levels >trials.txt <<'PY'
import random, sys
work, flips, levels = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
rng = random.Random(51)
for n in levels:
    size = len(open(f"{work}/home{n}/brindlewick/Save0_4.dat", "rb").read())
    print(n, -1, 0)
    for _ in range(flips):
        print(n, rng.randrange(12, size), rng.randrange(8))
PY
trial() { # trial <level> <byte> <bit>: prints "<level> <byte> <bit> <refused|won|never-won|crashed>"
  name=t$1_$2_$3
  rm -rf "$name" && mkdir -p "$name" && cp -r "$work/home$1" "$name/home"
  if [ "$2" -ge 0 ]; then
    python3 -c "import sys; p=sys.argv[1]; b=bytearray(open(p,'rb').read()); b[int(sys.argv[2])]^=1<<int(sys.argv[3]); open(p,'wb').write(b)" \
      "$name/home/brindlewick/Save0_4.dat" "$2" "$3"
  fi
  (cd "$name" && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
    run "$work/$name/home" "$work/continue$1.script" continue.log)
  status=$?
  log=$name/continue.log
  if [ -e "$name/home/brindlewick/Assert.txt" ] || { [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; }; then
    result=crashed
  elif grep -q "Save0_4.dat is damaged" "$log"; then
    result=refused
  else
    result=never-won
  fi
  # A refused save starts the level afresh: won or not, it is counted as refused.
  if [ "$result" != crashed ] && grep -q "window 2 shown" "$log"; then
    [ "$result" = refused ] || result=won
  fi
  echo "$1 $2 $3 $result $(grep -o 'Level save record [0-9]* at byte [0-9]* [^(]*' "$log" | head -1)"
}
# In batches of $jobs at a time.
count=0
while read -r level byte bit; do
  trial "$level" "$byte" "$bit" >result-$count.txt &
  count=$((count + 1))
  [ $((count % jobs)) -ne 0 ] || wait
done <trials.txt
wait
cat result-*.txt >results.txt
cat results.txt
for n in $levels; do
  grep -q "^$n -1 0 won" results.txt || fail "level $n's own save was not continued to a win"
done
grep -q " crashed" results.txt && fail "a damaged save crashed the game: $(grep ' crashed' results.txt | head -1)"
grep -q " never-won" results.txt && fail "a damaged save was taken and the level never won: $(grep ' never-won' results.txt)"
echo "damaged saves: $(grep -vc '^[0-9]* -1 ' results.txt) trials, refused $(grep -c ' refused' results.txt)," \
  "won $(grep -v '^[0-9]* -1 ' results.txt | grep -c ' won')," \
  "never-won $(grep -c ' never-won' results.txt), crashed $(grep -c ' crashed' results.txt)"
finish "level save mutations: ok"
