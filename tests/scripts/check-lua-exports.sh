#!/bin/sh
# Checks that an executable exports exactly the Lua 5.1 C API named in the dynamic-symbol list.
# Usage: check-lua-exports.sh <executable> <dynlist>
set -eu
exe=$1
list=$2
expected=$(mktemp)
exported=$(mktemp)
trap 'rm -f "$expected" "$exported"' EXIT
sed -n 's/^[[:space:]]*\(lua[A-Za-z_0-9]*\);$/\1/p' "$list" | sort -u > "$expected"
nm -D --defined-only "$exe" | awk '{print $NF}' | grep -E '^(lua_|luaL_|luaopen_)' | sort -u > "$exported" || true
missing=$(comm -23 "$expected" "$exported")
extra=$(comm -13 "$expected" "$exported")
status=0
if [ -n "$missing" ]; then
  echo "Missing from $exe:"; echo "$missing" | sed 's/^/  /'; status=1
fi
if [ -n "$extra" ]; then
  echo "Exported but not listed:"; echo "$extra" | sed 's/^/  /'; status=1
fi
count=$(wc -l < "$expected")
[ "$count" -eq 123 ] || { echo "the list names $count functions, not 123"; status=1; }
[ $status -eq 0 ] && echo "$exe exports all $count Lua functions"
exit $status
