# Shared set-up of the demonstration-page checks, sourced with the check's own arguments:
#   <brindlewick-headless> <source folder> <build folder> <scratch folder>
# It empties the scratch folder, makes it the current folder with the data paths the program
# expects from where it starts (media, and config.cfg's build/media), and defines fail(),
# which counts failures for finish().
runner=$1
source=$2
build=$3
work=$4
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
# Ends the check: status 1 after any failure, else the given success line.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "$1"
}
