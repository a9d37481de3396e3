#!/bin/sh
# The real program under a virtual X server, driven by XTest (xdotool) faster than its frames:
# a name typed at 12 ms a key with Shift for the capitals, Backspaces at 50 ms and Return tapped
# in the first-run window all arrive whole, and one quick click on a menu button opens its
# window. Each press and release comes inside one frame, which a once-a-frame poll never sees.
# Usage: sdl_typing.sh <brindlewick> <grab-root> <source folder> <build folder> <scratch folder>
# Skips (77) without xvfb-run or xdotool.
set -u
. "$(dirname "$0")/sdl_session.sh"
sdl_session "$1" "$2" "$3" "$4" "$5" '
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
' || exit $?
echo "sdl typing: ok"
