#!/bin/sh
# The bot prints the same lines for the same seed.
set -e
game=$1
first=$("$game" --headless --autoplay 3 --seed 5)
second=$("$game" --headless --autoplay 3 --seed 5)
[ "$first" = "$second" ] || { echo "runs differ:"; echo "$first"; echo "$second"; exit 1; }
echo "$first" | grep -q "^won [0-9]* of 3 levels" || { echo "no summary:"; echo "$first"; exit 1; }
