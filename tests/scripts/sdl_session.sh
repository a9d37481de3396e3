# Sourced by the scripts that drive the real program in a window under a virtual X server.
# sdl_session <brindlewick> <grab-root> <source folder> <build folder> <scratch folder> <check>
# starts the program on a fresh data folder in the scratch folder and runs the check (shell
# text) beside it, with GAME, GRAB, pid and poll at hand; the check sets status to 0 when it
# passes. Returns the check's status, 77 without xvfb-run or xdotool.
sdl_session() {
  command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 || { echo "no xvfb-run or xdotool"; return 77; }
  rm -rf "$5"
  mkdir -p "$5/build" "$5/run" "$5/data"
  chmod 700 "$5/run"
  cd "$5" || return 1
  ln -s "$3/media" media
  ln -s "$4/media" build/media
  GAME="$1" GRAB="$2" XDG_RUNTIME_DIR="$5/run" XDG_DATA_HOME="$5/data" BRINDLEWICK_LOG_FILE="$5/log.txt" \
    xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
      "$GAME" >output.txt 2>&1 &
      pid=$!
      # Polls: up to 480 tries of a quarter second (a sanitizer build on a busy machine is slow
      # to reach its first window), while the program lives.
      poll() {
        tries=0
        while [ "$tries" -lt 480 ] && kill -0 "$pid" 2>/dev/null; do
          if "$@"; then return 0; fi
          tries=$((tries + 1))
          sleep 0.25
        done
        return 1
      }
      status=1
      '"$6"'
      [ "$status" -eq 0 ] || "$GRAB" --png screen.png >/dev/null 2>&1 || true
      kill -TERM "$pid" 2>/dev/null || true
      wait "$pid" || true
      exit "$status"'
  status=$?
  [ "$status" -eq 0 ] || { echo "FAIL (the screen as seen: $5/screen.png)"; tail -5 output.txt 2>/dev/null; return 1; }
}
