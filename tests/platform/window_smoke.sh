#!/bin/sh
# Opens the game's window on a virtual display, plays a short script, takes screenshots and checks that
# the pictures show the board and the red and blue tiles.
# It also records the game's sound through OpenAL's wave-file writer: the placement is heard, and with
# the effects switched off the same run is silent (music is switched off in both, so only effects count).
# usage: window_smoke.sh STACKHIVE PNG_CHECK WAV_LEVEL OUT_DIR
set -e
game=$1
check=$2
level=$3
out=$4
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
record() {
  wav=$1
  shift
  printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$out/$wav" > "$out/alsoft.conf"
  rm -rf "$out/data" "$out/$wav"
  ALSOFT_CONF="$out/alsoft.conf" ALSOFT_DRIVERS=wave ALSOFT_LOGLEVEL=0 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$out/data" --pref MusicState=0 "$@" \
    --script "$out/smoke.script"
}
record sound.wav
"$check" "$out/start.png"
"$check" "$out/playing.png" E8505B 3D7DD8
"$level" "$out/sound.wav" --above 0.002
record silent.wav --pref SFXState=0
"$level" "$out/silent.wav" --below 0.0005
