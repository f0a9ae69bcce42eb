#!/bin/sh
# Opens the game's window on a virtual display and asks for the hammer's rewarded ad over a board with
# red and green tiles: the ad's card hides the whole board, and its countdown runs (two pictures a
# second apart differ where it stands).
# usage: window_ad_smoke.sh STACKHIVE PNG_CHECK OUT_DIR
set -e
game=$1
check=$2
out=$3
mkdir -p "$out"
rm -rf "$out"/*.png "$out/data"
# The display server's libraries keep memory to the end of the process; that is not the game's leak.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cat > "$out/ad.script" <<SCRIPT
wait 1
start
place 2 3 Red Red Green
place 1 1 Green Green Red
wait 0.4
screenshot $out/board.png
hammer
wait 0.1
screenshot $out/first.png
wait 1
screenshot $out/second.png
SCRIPT
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$out/data" --pref MusicState=0 --pref SFXState=0 \
  --script "$out/ad.script" 2>/dev/null
"$check" "$out/board.png" E8505B 4CB944
"$check" "$out/first.png" --absent E8505B 4CB944
"$check" "$out/second.png" --absent E8505B 4CB944
# The countdown's line and its bar, under the card's face.
"$check" --differ "$out/first.png" "$out/second.png" 0.15 0.74 0.85 0.87
