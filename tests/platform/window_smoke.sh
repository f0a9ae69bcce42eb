#!/bin/sh
# Opens the game's window on a virtual display, plays a short script, takes screenshots and checks that
# the pictures show the board and the red and blue tiles.
# usage: window_smoke.sh STACKHIVE PNG_CHECK OUT_DIR
set -e
game=$1
check=$2
out=$3
mkdir -p "$out"
rm -f "$out"/start.png "$out"/playing.png
# The display server's libraries keep memory to the end of the process; that is not the game's leak.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cat > "$out/smoke.script" <<SCRIPT
wait 1.5
screenshot $out/start.png
start
offer 1 Red Red Blue
drag 1 2 3
wait 2
screenshot $out/playing.png
SCRIPT
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$out/data" --script "$out/smoke.script"
"$check" "$out/start.png"
"$check" "$out/playing.png" E8505B 3D7DD8
