#!/usr/bin/env bash
# Runs every libFuzzer harness of the fuzz build folder ($1) for FUZZ_SECONDS
# each (default 600), starting from its seed corpus, and prints a table:
# harness, seconds, executions, faults (each fault's input is kept in
# <build>/fuzz/faults/<harness>/).
set -u
build=$1
src=$(cd "$(dirname "$0")" && pwd)
secs=${FUZZ_SECONDS:-600}
printf '%-20s %8s %12s %7s\n' harness seconds executions faults
for h in "$build"/fuzz/fuzz_*; do
  [ -x "$h" ] || continue
  name=$(basename "$h")
  work="$build/fuzz/work/$name"; corpus="$build/fuzz/corpus/$name"; faults="$build/fuzz/faults/$name"
  mkdir -p "$work/prefs" "$corpus" "$faults"
  cp -n "$src/corpus/$name"/* "$corpus"/ 2>/dev/null
  log="$work/fuzz.log"
  (cd "$work" && QUENMARK_AUTO_OK=1 QUENMARK_PREFS="$work/prefs" ASAN_OPTIONS=detect_leaks=0 \
     "$h" -max_total_time="$secs" -artifact_prefix="$faults/" -print_final_stats=1 \
     -ignore_crashes=0 "$corpus" >"$log" 2>&1)
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  printf '%-20s %8s %12s %7s\n' "$name" "$secs" "${execs:-?}" "$(ls "$faults" | wc -l)"
done
