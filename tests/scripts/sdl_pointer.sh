#!/bin/sh
# The real program under a virtual X server: pointer motion injected through XTest (as test
# tools and remote desktops send it, with no button change) lights the first-run window's OK
# button and leaves it unlit again when the pointer moves away.
# Usage: sdl_pointer.sh <brindlewick> <grab-root> <source folder> <build folder> <scratch folder>
# Skips (77) without xvfb-run or xdotool.
set -u
. "$(dirname "$0")/sdl_session.sh"
# The left part of OK (the pointer rests on its right end, so its arrow covers none of it).
export CROP=452,440,50,32
sdl_session "$1" "$2" "$3" "$4" "$5" '
    shown() { grep -q "window 9 shown" log.txt 2>/dev/null; }
    # The button at rest: two grabs alike once the window has slid in.
    settled() { "$GRAB" --png $1 --crop $CROP && sleep 0.25 && "$GRAB" --png check.png --crop $CROP && cmp -s $1 check.png; }
    changed() { "$GRAB" --png $1 --crop $CROP && ! cmp -s $1 $2; }
    same() { "$GRAB" --png $1 --crop $CROP && cmp -s $1 $2; }
    if ! poll shown; then
      echo "the first-run window never showed"
    else
      xdotool mousemove 900 700
      if ! poll settled away.png; then
        echo "the first-run window never stood still"
      else
        xdotool mousemove 566 452
        if ! poll changed over.png away.png; then
          echo "the pointer over OK did not light it"
        else
          xdotool mousemove 900 700
          if poll same back.png away.png; then status=0; else echo "OK stayed lit after the pointer left"; fi
        fi
      fi
    fi
' || exit $?
echo "sdl pointer: ok"
