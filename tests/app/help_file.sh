#!/bin/sh
# usage: help_file.sh GAME PLAY HELP_FILE
# scripts/play --help prints HELP_FILE without building; it must be what the game's --help prints.
game=$1
play=$2
file=$3
"$game" --help | diff -u "$file" - || {
  echo "$file differs from the game's --help; write it anew with: $game --help > $file"
  exit 1
}
timeout 10 "$play" --help | diff -u "$file" - || { echo "$play --help does not print $file"; exit 1; }
