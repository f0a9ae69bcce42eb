#!/bin/sh
# Two runs on one data folder each win a level: the save file ends with 20 cash.
set -e
game=$1
scripts=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for run in 1 2; do
  "$game" --headless --data-dir "$data" --levels "$scripts/one_layout.json" --set BlastObjectiveAmount=3 \
    --script "$scripts/win_a_level.script" > "$data/out$run.txt"
  grep -q '"LevelSuccessEvent"' "$data/out$run.txt" || { echo "run $run did not win"; cat "$data/out$run.txt"; exit 1; }
done
grep -Eq '"cash": *20' "$data/SavedGame.json" || { echo "expected 20 cash:"; cat "$data/SavedGame.json"; exit 1; }
