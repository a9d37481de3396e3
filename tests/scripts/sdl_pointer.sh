#!/bin/sh
# The real program under a virtual X server: pointer motion injected through XTest (as test
# tools and remote desktops send it, with no button change) lights the first-run window's OK
# button and leaves it unlit again when the pointer moves away.
# Usage: sdl_pointer.sh <brindlewick> <grab-root> <source folder> <build folder> <scratch folder>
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
# The left part of OK (the pointer rests on its right end, so its arrow covers none of it).
export GRAB="$grab" GAME="$game" CROP=452,440,50,32
XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" BRINDLEWICK_LOG_FILE="$work/log.txt" \
  xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    "$GAME" >output.txt 2>&1 &
    pid=$!
    # Polls: up to 480 tries of a quarter second (a sanitizer build on a busy machine is slow to
    # reach its first window), while the program lives.
    poll() {
      tries=0
      while [ "$tries" -lt 480 ] && kill -0 "$pid" 2>/dev/null; do
        if "$@"; then return 0; fi
        tries=$((tries + 1))
        sleep 0.25
      done
      return 1
    }
    shown() { grep -q "window 9 shown" log.txt 2>/dev/null; }
    # The button at rest: two grabs alike once the window has slid in.
    settled() { "$GRAB" --png $1 --crop $CROP && sleep 0.25 && "$GRAB" --png check.png --crop $CROP && cmp -s $1 check.png; }
    changed() { "$GRAB" --png $1 --crop $CROP && ! cmp -s $1 $2; }
    same() { "$GRAB" --png $1 --crop $CROP && cmp -s $1 $2; }
    status=1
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
    [ "$status" -eq 0 ] || "$GRAB" --png screen.png >/dev/null 2>&1 || true
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    exit "$status"'
status=$?
[ "$status" -eq 0 ] || { echo "FAIL (the screen as seen: $work/screen.png)"; cat output.txt 2>/dev/null | tail -5; exit 1; }
echo "sdl pointer: ok"
