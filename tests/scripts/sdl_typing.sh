#!/bin/sh
# The real program under a virtual X server, driven by XTest (xdotool) faster than its frames:
# a name typed at 12 ms a key with Shift for the capitals, Backspaces at 50 ms and Return tapped
# in the first-run window all arrive whole, and one quick click on a menu button opens its
# window. Each press and release comes inside one frame, which a once-a-frame poll never sees.
# Usage: sdl_typing.sh <brindlewick> <grab-root> <source folder> <build folder> <scratch folder>
# Skips (77) without xvfb-run or xdotool.
set -u
game=$1
grab=$2
source=$3
build=$4
work=$5
command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 || { echo "no xvfb-run or xdotool"; exit 77; }
rm -rf "$work"
mkdir -p "$work/build" "$work/run" "$work/data"
chmod 700 "$work/run"
cd "$work" || exit 1
ln -s "$source/media" media
ln -s "$build/media" build/media
export GRAB="$grab" GAME="$game"
XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" BRINDLEWICK_LOG_FILE="$work/log.txt" \
  xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    "$GAME" >output.txt 2>&1 &
    pid=$!
    # Polls: up to 480 tries of a quarter second, while the program lives.
    poll() {
      tries=0
      while [ "$tries" -lt 480 ] && kill -0 "$pid" 2>/dev/null; do
        if "$@"; then return 0; fi
        tries=$((tries + 1))
        sleep 0.25
      done
      return 1
    }
    logged() { grep -q "$1" log.txt 2>/dev/null; }
    # A part of the screen at rest: two grabs alike.
    settled() { "$GRAB" --png a.png --crop $1 && sleep 0.25 && "$GRAB" --png b.png --crop $1 && cmp -s a.png b.png; }
    # The saved player name: the UTF-16 units from "Mar" up to the terminating 0.
    name() {
      for f in data/*/Users.dat; do
        [ -f "$f" ] && od -An -v -tu2 "$f" | tr -s " " "\n" | grep . | awk "{ w[n++] = \$1 }
          END { for (i = 0; i + 2 < n; ++i) if (w[i] == 77 && w[i + 1] == 97 && w[i + 2] == 114) {
            for (j = i; j < n && w[j] != 0; ++j) printf \"%c\", w[j]; exit } }"
      done
    }
    saved() { [ "$(name)" = "$1" ]; }
    status=1
    if ! poll logged "window 9 shown"; then
      echo "the first-run window never showed"
    elif ! poll settled 452,440,50,32; then
      echo "the first-run window never stood still"
    else
      # 16 letters fit: "MarigoldPennywor"; six Backspaces leave "MarigoldPe".
      xdotool mousemove 900 700
      xdotool type --delay 12 "Marigold Pennyworth-Smith"
      xdotool key --delay 50 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
      xdotool type --delay 12 "Ach"
      xdotool key Return
      if ! poll saved MarigoldPeAch; then
        echo "the name typed fast was not saved whole: $(name)"
      elif ! poll settled 448,562,128,36; then
        echo "the main menu never stood still"
      else
        # About, clicked once: press and release inside one frame.
        xdotool mousemove 510 579 click 1
        if poll logged "window 4 shown"; then status=0; else echo "a quick click on About did not open it"; fi
      fi
    fi
    [ "$status" -eq 0 ] || "$GRAB" --png screen.png >/dev/null 2>&1 || true
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    exit "$status"'
status=$?
[ "$status" -eq 0 ] || { echo "FAIL (the screen as seen: $work/screen.png)"; tail -5 output.txt 2>/dev/null; exit 1; }
echo "sdl typing: ok"
