# Shared set-up of the demonstration-page checks, sourced with the check's own arguments:
#   <brindlewick-headless> <source folder> <build folder> <scratch folder>
# It empties the scratch folder, makes it the current folder with the data laid out as in the
# build tree's data root (media, and config.cfg's build/media), and defines fail(), which
# counts failures for finish().
runner=$1
source=$2
build=$3
work=$4
fixture=${5:-}
rm -rf "$work"
mkdir -p "$work/build"
cd "$work" || exit 1
ln -s "$source/media" media
ln -s "$build/media" build/media
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# A run given no --data-home keeps its saves and reports in the folder its test names, else
# here; never in the user's own.
export XDG_DATA_HOME="${XDG_DATA_HOME:-$work/data-home}"
# An assertion's report lies in the data folder's brindlewick/: no_report <data home> <which run>.
no_report() {
  [ ! -e "$1/brindlewick/Assert.txt" ] || fail "$2 wrote Assert.txt: $(cat "$1/brindlewick/Assert.txt")"
}
# Ends the check: status 1 after any failure, else the given success line.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "$1"
}
# A data home from profile_fixture (the tool is the fifth argument): make_home <folder> <options...>.
make_home() {
  home=$1
  shift
  [ -n "$fixture" ] || { fail "no profile_fixture given"; return; }
  "$fixture" --home "$home" "$@" 2>fixture-error.txt || fail "no data home $home: $(cat fixture-error.txt)"
}
# Runs a test level (tests/levels/NAME, compiled into build/test-levels/NAME) twice with --level,
# in run1/ and run2/, each from the paths the program expects and with a fresh data folder made
# by profile_fixture with the options given (the map shop's upgrades a level needs), or empty:
# run_level_twice <level name> <input script> <frames> <log file name> [fixture options...].
run_level_twice() {
  name=$1 input=$2 frames=$3 logname=$4
  shift 4
  level=$(ls "$build/test-levels/$name/"lev*.lev 2>/dev/null | head -1)
  [ -n "$level" ] || { fail "no compiled test level $name"; return; }
  for run in 1 2; do
    mkdir -p run$run
    [ $# -eq 0 ] || make_home "$work/data$run" "$@"
    (cd run$run && ln -s "$source/media" media && mkdir -p build && ln -s "$build/media" build/media &&
      "$runner" --level "$level" --display 1024x768 --draw shots --data-home "$work/data$run" --frames "$frames" \
        --input "$input" --log "$logname" >stdout.txt 2>stderr.txt)
    status=$?
    [ "$status" -eq 0 ] || fail "run $run exited $status: $(cat run$run/stderr.txt)"
    no_report "$work/data$run" "run $run"
  done
}
# The production test levels' scripts name the goods the level's storehouse starts with as
# @STOCK@: run_production_twice <production1|production2> <input script> <frames> <log file name>
# writes the script with them filled in and runs it as run_level_twice does, every price record
# at its last map-shop level.
run_production_twice() {
  stock=84
  [ "$1" = production2 ] && stock=86
  sed "s/@STOCK@/$stock/" "$2" >"$1.script"
  run_level_twice "$1" "$(pwd)/$1.script" "$3" "$4" --tutorial 0 --buy-all
}
# Every named shot exists after run 1 and is byte-identical after run 2.
same_shots() {
  for shot in "$@"; do
    [ -s run1/$shot.png ] || fail "no $shot frame"
    cmp -s run1/$shot.png run2/$shot.png || fail "the $shot frame differs between the runs"
  done
}
