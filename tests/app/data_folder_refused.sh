#!/bin/sh
# usage: data_folder_refused.sh GAME
# Every data folder the game cannot use stops it with status 1 and one line naming the folder and the reason.
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/file"
ln -s "$work/missing/target" "$work/dangling"
failures=0

# expect PATTERN COMMAND...: the command exits 1 with one line of output matching PATTERN.
expect() {
  pattern=$1
  shift
  output=$("$@" 2>&1)
  status=$?
  lines=$(printf '%s\n' "$output" | wc -l)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! printf '%s\n' "$output" | grep -qE -- "$pattern"; then
    echo "FAILED: $*"
    echo "  expected status 1 and one line matching '$pattern', got status $status:"
    printf '%s\n' "$output" | head -5 | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

expect "^stackhive: data folder '$work/file': it is not a folder$" \
  "$game" --headless --data-dir "$work/file"
expect "^stackhive: data folder '$work/file/saves': Not a directory$" \
  "$game" --headless --data-dir "$work/file/saves"
expect "^stackhive: data folder '$work/dangling': it is a link to '$work/missing/target', which does not exist$" \
  "$game" --headless --data-dir "$work/dangling"
expect "^stackhive: no data folder: neither \\\$XDG_DATA_HOME nor \\\$HOME is set; name one with --data-dir$" \
  env -u HOME -u XDG_DATA_HOME "$game" --autoplay 1
expect "^stackhive: data folder '$work/file/stackhive': Not a directory$" \
  env XDG_DATA_HOME="$work/file" "$game" --autoplay 1
expect "^stackhive: no data folder: couldn't make a temporary folder in '$work/file' \(\\\$TMPDIR\): Not a directory$" \
  env TMPDIR="$work/file" "$game" --headless
expect "^stackhive: no data folder: couldn't make a temporary folder in '$work/missing' \(\\\$TMPDIR\): " \
  env TMPDIR="$work/missing" "$game" --headless

# One game to a folder: a second one, here started while the first one's lock is held, leaves it alone.
mkdir "$work/busy" "$work/linked"
expect "^stackhive: another Stackhive is using $work/busy$" \
  flock "$work/busy/stackhive.lock" "$game" --headless --data-dir "$work/busy" --autoplay 1
[ ! -e "$work/busy/prefs.json" ] || { echo "FAILED: the refused game wrote into the busy folder"; failures=$((failures + 1)); }
ln -s "$work/file" "$work/linked/stackhive.lock"
expect "^stackhive: data folder '$work/linked': cannot lock it \($work/linked/stackhive.lock: Too many levels of symbolic links\)$" \
  "$game" --headless --data-dir "$work/linked"

# Permissions do not bind root, so a root run drops to nobody for this one.
mkdir "$work/locked"
chmod 555 "$work/locked"
chmod 755 "$work"
if [ "$(id -u)" -eq 0 ]; then
  expect "^stackhive: data folder '$work/locked/saves': Permission denied$" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$game" --headless --data-dir "$work/locked/saves"
  expect "^stackhive: data folder '$work/locked': cannot write in it \(Permission denied\)$" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$game" --headless --data-dir "$work/locked"
else
  expect "^stackhive: data folder '$work/locked/saves': Permission denied$" \
    "$game" --headless --data-dir "$work/locked/saves"
fi

[ "$failures" -eq 0 ] && echo "every unusable data folder was refused"
[ "$failures" -eq 0 ]
