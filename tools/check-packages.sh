#!/bin/sh
# Makes sure the Debian packages in packages.list (plus any named on the command line) are
# installed: as root it installs what is missing, otherwise it prints the command to run.
set -eu
cd "$(dirname "$0")/.."
wanted=$(grep -v '^[[:space:]]*#' packages.list | grep -v '^[[:space:]]*$' | tr '\n' ' ')
wanted="$wanted $*"
missing=""
for pkg in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $pkg"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = "0" ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
