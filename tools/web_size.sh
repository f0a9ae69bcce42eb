#!/usr/bin/env bash
# The web build's download as a server sends it, compressed with gzip -9: the page, the scripts it loads,
# their .wasm and their data (the font is measured inside the data, where it travels), each and in all
# (1 kB = 1000 bytes). Fails when the total passes the limit.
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
page=$dir/index.html
[ -f "$page" ] || { echo "web_size: no page '$page' (build the web preset first)" >&2; exit 2; }

gz() { gzip -9 -c "$@" | wc -c; }
kb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1000 }'; }
line() { printf '%-6s %8s kB gzip %9s kB raw  %s\n' "$1" "$(kb "$2")" "$(kb "$3")" "$4"; }

# The scripts the page names that lie beside it (never the offline worker), and for each the NAME.wasm
# and NAME.data it loads.
scripts=$(grep -oE '[A-Za-z0-9_.-]+\.js\b' "$page" | sort -u | while read -r js; do
  if [ "$js" != sw.js ] && [ -f "$dir/$js" ]; then echo "$js"; fi
done)
[ -n "$scripts" ] || { echo "web_size: '$page' loads no script of its own" >&2; exit 1; }
total=0
measure() {
  local label=$1 sum=0 raw=0 names="" f
  shift
  for f in "$@"; do
    [ -f "$dir/$f" ] || continue
    sum=$((sum + $(gz "$dir/$f")))
    raw=$((raw + $(wc -c < "$dir/$f")))
    names="$names $f"
  done
  total=$((total + sum))
  line "$label" "$sum" "$raw" "${names# }"
}
measure page index.html
# shellcheck disable=SC2086
measure js $scripts
# shellcheck disable=SC2086
measure wasm $(printf '%s\n' $scripts | sed 's/\.js$/.wasm/')
# shellcheck disable=SC2086
measure data $(printf '%s\n' $scripts | sed 's/\.js$/.data/')
ls "$dir"/*.wasm > /dev/null 2>&1 || { echo "web_size: no .wasm in '$dir'" >&2; exit 1; }

# The font inside the data: its byte range from the loader's list of packed files.
for js in $scripts; do
  data=$dir/${js%.js}.data
  [ -f "$data" ] || continue
  # As emscripten writes it, with its keys quoted or, once the closure compiler has been, not.
  { grep -oE '"?filename"?:"[^"]*\.(ttf|otf)","?start"?:[0-9]+,"?end"?:[0-9]+' "$dir/$js" || true; } |
    sed -E 's/.*:"([^"]*)","?start"?:([0-9]+),"?end"?:([0-9]+)/\1 \2 \3/' |
    while read -r name start end; do
      line font "$(tail -c +$((start + 1)) "$data" | head -c $((end - start)) | gz)" $((end - start)) \
        "$(basename "$name") (inside the data)"
    done
done
printf '%-6s %8s kB gzip (limit %s kB)\n' total "$(kb $total)" "$limit"
if [ "$total" -gt $((limit * 1000)) ]; then
  echo "web_size: the download is $(kb $total) kB compressed, over the limit of $limit kB" >&2
  exit 1
fi
