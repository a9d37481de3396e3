#!/bin/sh
# The GL device's quads a second against a plain SDL_Renderer program drawing the same textured
# 32 x 32 quads through SDL_RenderGeometry, both in a 1024 x 768 window under one Xvfb, run in
# turn (7 pairs, each run SECONDS long) at 1000 and 10 000 quads a frame. Reports the median of
# each and their ratio (GL device / SDL_RenderGeometry; 1.00 or more is the goal).
#
#   bench/gl-present.sh [BUILD_DIR] [SECONDS]     (defaults: build, 2)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-2}
bench="$build/bench/window/brindlewick-quads-bench"
[ -x "$bench" ] || { echo "gl-present: $bench is not built (cmake --build $build --target brindlewick-quads-bench)"; exit 2; }
if [ -z "${GL_PRESENT_INNER:-}" ]; then
  GL_PRESENT_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$build" "$seconds"
fi

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
rate() { "$bench" "$1" "$2" "$seconds" | sed -n 's/.* \([0-9.]*\) quads\/s$/\1/p'; }

for quads in 1000 10000; do
  gl=""
  sdl=""
  pair=1
  while [ "$pair" -le 7 ]; do
    gl="$gl $(rate gl "$quads")"
    sdl="$sdl $(rate sdl "$quads")"
    pair=$((pair + 1))
  done
  mgl=$(echo "$gl" | tr ' ' '\n' | grep . | median)
  msdl=$(echo "$sdl" | tr ' ' '\n' | grep . | median)
  echo "$quads quads: GL device $mgl quads/s, SDL_RenderGeometry $msdl quads/s (medians of 7)," \
    "ratio $(awk -v a="$mgl" -v b="$msdl" 'BEGIN { printf "%.2f", a / b }')"
  echo "  GL runs:$gl"
  echo "  SDL runs:$sdl"
done
