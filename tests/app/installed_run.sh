#!/bin/sh
# Installs the build into a fresh prefix and plays a level from elsewhere: the game finds its data
# relative to where it is installed, not where it was built.
# Usage: installed_run.sh BUILD_DIR
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
test -f "$prefix/share/stackhive/assets/fonts/Comfortaa-Bold.ttf"
cd /
"$prefix/bin/stackhive" --headless --autoplay 1 --seed 3 | grep -q "^won 1 of 1 levels"
