#!/usr/bin/env bash
# The web build's download as a server sends it, compressed with gzip -9: the .wasm, the game's .js, the
# page, the data and the font, each and in all (1 kB = 1000 bytes). Fails when the total passes the limit.
#   tools/web_size.sh [WEB_DIR] [--limit KB]        (build/web and 400 unless given)
set -euo pipefail
dir=build/web
limit=400
while [ $# -gt 0 ]; do
  case "$1" in
    --limit) limit=$2; shift 2 ;;
    -*) echo "usage: tools/web_size.sh [WEB_DIR] [--limit KB]" >&2; exit 2 ;;
    *) dir=$1; shift ;;
  esac
done
[ -d "$dir" ] || { echo "web_size: no folder '$dir' (build the web preset first)" >&2; exit 2; }

# The node build and the offline worker are not part of the game's download.
files() {
  find "$dir" -maxdepth 1 -type f "$@" ! -name '*node*' ! -name 'sw.js' | sort
}
gz() { gzip -9 -c "$1" | wc -c; }
kb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1000 }'; }

total=0
report() {
  local label=$1 sum=0 raw=0 names=""
  shift
  while IFS= read -r f; do
    [ -n "$f" ] || continue
    sum=$((sum + $(gz "$f")))
    raw=$((raw + $(wc -c < "$f")))
    names="$names $(basename "$f")"
  done < <(files "$@")
  total=$((total + sum))
  printf '%-6s %8s kB gzip %9s kB raw  %s\n' "$label" "$(kb $sum)" "$(kb $raw)" "${names# }"
}

report wasm -name '*.wasm'
report js -name '*.js'
report page -name '*.html'
report data -name '*.data'
report font \( -name '*.ttf' -o -name '*.otf' -o -name '*.woff' -o -name '*.woff2' \)
wasm=$(files -name '*.wasm' | head -n 1)
[ -n "$wasm" ] || { echo "web_size: no .wasm in '$dir'" >&2; exit 1; }
printf '%-6s %8s kB gzip (limit %s kB)\n' total "$(kb $total)" "$limit"
if [ "$total" -gt $((limit * 1000)) ]; then
  echo "web_size: the download is $(kb $total) kB compressed, over the limit of $limit kB" >&2
  exit 1
fi
