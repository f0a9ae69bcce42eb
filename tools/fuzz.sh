#!/usr/bin/env bash
# usage: tools/fuzz.sh SECONDS [TARGET...]
# Builds the fuzz preset and runs each target (levels, save, prefs, script by default) at once for
# SECONDS. New corpus entries go to build/fuzz/corpus/TARGET, outside the repository; an input that
# crashes a target is written to tests/fuzz/TARGET/crashes/, where the replay test picks it up once
# the fault is fixed. FUZZ_FLAGS adds libFuzzer options, such as FUZZ_FLAGS=-max_len=65536.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(levels save prefs script)

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"

pids=()
for t in "${targets[@]}"; do
  work=build/fuzz/corpus/$t
  mkdir -p "$work" "tests/fuzz/$t/crashes" build/fuzz/logs
  # The first folder takes new entries; the kept seeds are only read.
  build/fuzz/tests/fuzz/${t}_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -dict="tests/fuzz/$t/$t.dict" -artifact_prefix="tests/fuzz/$t/crashes/" -print_final_stats=1 \
    ${FUZZ_FLAGS:-} "$work" "tests/fuzz/$t/corpus" > "build/fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result="FOUND A CRASH (see build/fuzz/logs/$t.log)"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$t.log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9]+[a-zA-Z]*' "build/fuzz/logs/$t.log" | tail -1 || true)
  echo "$t: $result; $runs runs; $cov"
done
exit $status
