#!/bin/sh
# usage: expect_run.sh STATUS PATTERN COMMAND...
# Runs COMMAND and passes when it exits with STATUS and its output matches PATTERN.
expected=$1
pattern=$2
shift 2
output=$("$@" 2>&1)
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "expected exit status $expected, got $status"
  echo "$output"
  exit 1
fi
if ! printf '%s\n' "$output" | grep -qE -- "$pattern"; then
  echo "output does not match '$pattern':"
  echo "$output"
  exit 1
fi
