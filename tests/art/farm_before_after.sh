#!/bin/sh
# Before/after headless shots of the painted farm: the level backgrounds, the field's tiles and
# connections, the buildings and the garden (levels 1, 3, 15 and 48 with their hover and selection
# views), the main menu with its windows, and the world map with 0, 1, 10, 30 and 60 levels won.
# BASE defaults to the commit before the landscape's shapes came in (tools/common/FieldShapes.h).
# Shots: build/test-work/art/{before,after}/ (levels, menu/run1) and build/test-work/map/{before,after}/.
# Usage: tests/art/farm_before_after.sh [BASE] [LEVELS]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
base=${1:-$(git log --diff-filter=A --format=%H -- tools/common/FieldShapes.h | tail -1)^}
sh tests/art/before_after.sh "$base" "${2:-1,3,15,48}"
sh tests/art/map_before_after.sh "$base"
