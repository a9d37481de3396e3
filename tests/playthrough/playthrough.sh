#!/bin/sh
# The whole game in one run: make_playthrough writes the script from the data, and
# brindlewick-headless plays it on an empty data home (the first run, every level 1..67 with
# the map shop's requirements, the story clips and the closing clip to the main menu).
# Checked: status 0; the log's first-run window, clips 1..6 in order and every level started
# and won; the player's saved progress (reached level 66, last clip 5, 67 results);
# achievement 6 complete; the shots of the first run, the map, each clip and background and
# the final menu; and every player action besides the wins (check_actions.py: the options'
# controls, every window opened and closed, a second player made and deleted, a restart, a
# continued level, the upgrades, a worker and a gardener let go and hired back, the bags).
# Usage: playthrough.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/../scripts/page_setup.sh"
python3 "$source/tests/playthrough/make_playthrough" playthrough.script || fail "make_playthrough failed"
"$runner" --display 1024x768 --draw shots --no-audio --step 0.05 --data-home "$work/data" --frames 4000000 \
  --input playthrough.script --log playthrough.log >stdout.txt 2>stderr.txt
status=$?
[ "$status" -eq 0 ] || fail "the run exited $status: $(cat stderr.txt)"
no_report "$work/data" "the run"
log=playthrough.log
[ -s $log ] || { fail "the run left no log"; finish; }
if [ "$status" -ne 0 ]; then
  echo "the run got as far as: $(grep -o 'Load level lev[0-9]*' $log | tail -1)," \
    "$(grep -c 'window 2 shown' $log) level wins, at $(tail -1 $log | cut -c1-8) of the game's clock"
fi
grep -q "window 9 shown" $log || fail "the first-run name window never showed"
clips=$(grep -E ' clip [0-9]+$' $log | sed 's/.* clip //' | tr '\n' ' ')
[ "$clips" = "1 2 3 4 5 6 " ] || fail "the clips ran as: $clips"
# Each level's start ("Load level levNN.lev") and its win (the statistics window after it).
missing=$(awk '
  /Load level lev[0-9][0-9]\.lev/ { match($0, /lev[0-9][0-9]\.lev/); level = substr($0, RSTART + 3, 2) + 0; started[level] = 1 }
  /window 2 shown/ && level > 0 { won[level] = 1; level = 0 }
  END { for (n = 1; n <= 67; n++) { if (!started[n]) printf "level %d not started; ", n; else if (!won[n]) printf "level %d not won; ", n } }' $log)
[ -z "$missing" ] || fail "$missing"
# The player's progress file and achievements.
saves="$work/data/brindlewick"
python3 - "$saves/Save0_5.dat" "$saves/Save0_2.dat" >progress.txt 2>&1 <<'PY' || fail "saved progress: $(cat progress.txt)"
import struct, sys
data = open(sys.argv[1], "rb").read()
_, _, reached, _, last_clip = struct.unpack_from("<IBHii", data, 0)
results = struct.unpack_from("<67i", data, 4 + 1 + 2 + 4 + 4 + 6)
problems = []
if reached != 66:
    problems.append(f"reached level {reached}")
if last_clip != 5:
    problems.append(f"last clip {last_clip}")
unplayed = [n + 1 for n, r in enumerate(results) if r < 0]
if unplayed:
    problems.append(f"no result for levels {unplayed}")
achievements = open(sys.argv[2], "rb").read()
count = struct.unpack_from("<I", achievements, 8)[0]
flags = {}
for k in range(count):
    ident, progress, flag = struct.unpack_from("<III", achievements, 12 + 12 * k)
    flags[ident] = flag
if not flags.get(6, 0) & 1:
    problems.append("achievement 6 is not complete")
if problems:
    print("; ".join(problems))
    sys.exit(1)
PY
for shot in first-run first-menu map-after-01 map-after-20 map-after-40 clip-1 clip-2 clip-3 clip-4 clip-5 clip-6 \
  background-0 background-1 background-2 background-3 final-menu; do
  [ -s $shot.png ] || fail "no $shot shot"
done
python3 "$source/tests/playthrough/check_actions.py" $log >actions.txt 2>&1 || fail "not done: $(cat actions.txt)"
grep -q "LoadImage is NULL" $log && fail "an image is missing: $(grep 'LoadImage' $log | head -1)"
finish "playthrough: ok"
