#!/usr/bin/env bash
# The wasm build run under node must print what the native build prints: the state lines of a played level
# and of the menu, and the bot's lines, byte for byte.
# usage: node_parity.sh NATIVE_STACKHIVE NODE_STACKHIVE_JS SCRIPTS_DIR
set -uo pipefail
native=$1
wasm=$2
scripts=$3
if [ ! -f "$wasm" ]; then
  echo "no node build at $wasm: build the web preset first (cmake --preset web && cmake --build --preset web)"
  exit 77
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

status=0
compare() {
  local name=$1
  shift
  # Side by side, each on a processor of its own where there are two.
  "$native" "$@" > "$out/$name.native" 2> "$out/$name.native.err" &
  local native_run=$!
  node "$wasm" "$@" > "$out/$name.node" 2> "$out/$name.node.err" &
  local node_run=$!
  local failed=0
  wait $native_run || { echo "$name: the native build failed:"; cat "$out/$name.native.err"; failed=1; }
  wait $node_run || { echo "$name: the node build failed:"; cat "$out/$name.node.err"; failed=1; }
  if [ $failed -ne 0 ]; then
    status=1
    return
  fi
  if ! cmp -s "$out/$name.native" "$out/$name.node"; then
    # The lines are long: show where they part, with a little on either side.
    local at
    at=$(cmp "$out/$name.native" "$out/$name.node" | awk '{ print $5 + 0 }')
    echo "$name: the builds differ from byte $at on"
    for build in native node; do
      printf '  %-6s ...%s...\n' "$build" \
        "$(tail -c +$((at > 80 ? at - 80 : 1)) "$out/$name.$build" | head -c 200 | tr '\n' '|')"
    done
    status=1
    return
  fi
  echo "$name: $(wc -l < "$out/$name.native") lines alike"
}

compare level --headless --set BlastObjectiveAmount=4 --script "$scripts/parity.script"
compare menu --headless --scene Splash --script "$scripts/parity_menu.script"
compare bot --headless --autoplay 3 --seed 7
exit $status
