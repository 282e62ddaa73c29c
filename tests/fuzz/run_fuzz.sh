#!/usr/bin/env bash
# Runs every libFuzzer harness of the fuzz build folder ($1) for FUZZ_SECONDS
# each (default 600), FUZZ_JOBS at a time (default 1), starting from its seed
# corpus (kept and grown in <build>/fuzz/corpus/<harness>/; FUZZ_ONLY names
# the harnesses to run when not all), and prints a
# table: harness, seconds, executions, faults and slow units (each one's
# input is kept in <build>/fuzz/faults/<harness>/, its report in
# <build>/fuzz/work/<harness>/fuzz.log).
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")" && pwd)
secs=${FUZZ_SECONDS:-600}
jobs=${FUZZ_JOBS:-1}

run_one() {
  local h=$1 name work corpus faults
  name=$(basename "$h")
  work="$build/fuzz/work/$name"; corpus="$build/fuzz/corpus/$name"; faults="$build/fuzz/faults/$name"
  # the faults of an earlier run are kept apart: the table counts this run's
  if [ -d "$faults" ] && [ -n "$(ls -A "$faults")" ]; then
    mkdir -p "$build/fuzz/faults_earlier/$name"
    mv "$faults"/* "$build/fuzz/faults_earlier/$name"/
  fi
  mkdir -p "$work/prefs" "$corpus" "$faults"
  cp -n "$src/corpus/$name"/* "$corpus"/ 2>/dev/null
  # and the data kit's own files the harness starts from (the build lists
  # them in fuzz/seeds/<harness>.txt, one argument of the replay to a line:
  # a file, a folder searched through, "--ext=.x" for the folders after it)
  local ext="" arg f
  while IFS= read -r arg; do
    case $arg in
      "") continue ;;
      --ext=*) ext=${arg#--ext=}; continue ;;
    esac
    if [ -d "$arg" ]; then
      find "$arg" -type f -name "*$ext" -size -2M 2>/dev/null
    elif [ -f "$arg" ]; then
      echo "$arg"
    fi
  done <"$build/fuzz/seeds/$name.txt" 2>/dev/null | while read -r f; do
    cp -n "$f" "$corpus/kit_$(basename "$(dirname "$f")" | tr ' ' '_')_$(basename "$f" | tr ' ' '_')"
  done
  # a fault ends the harness's run: it starts again (its corpus kept) until
  # its time is used up, so that every fault of the run is counted
  local end=$((SECONDS + secs)) execs=0 left n
  : >"$work/fuzz.log"
  while left=$((end - SECONDS)); [ "$left" -gt 0 ]; do
    (cd "$work" && QUENMARK_AUTO_OK=1 QUENMARK_PREFS="$work/prefs" ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ALSOFT_DRIVERS=null \
       "$h" -max_total_time="$left" -artifact_prefix="$faults/" -print_final_stats=1 -close_fd_mask=2 "$corpus" \
       >"$work/last.log" 2>&1)
    cat "$work/last.log" >>"$work/fuzz.log"
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/last.log" | grep -o '[0-9]*$' | tail -1)
    execs=$((execs + ${n:-0}))
    grep -q 'stat::number_of_executed_units' "$work/last.log" && ! grep -q '^==[0-9]*==ERROR\|runtime error\|deadly signal\|fuzz target exited' "$work/last.log" && break
  done
  # a fault is an input that ended the run (a sanitizer's report, a failed
  # check, a crash, a time-out, a leak, memory run out); a slow unit is an
  # input that took over 10 s and let the run go on: a stall to look into
  local fault_n slow_n
  fault_n=$(find "$faults" -type f ! -name 'slow-unit-*' | wc -l)
  slow_n=$(find "$faults" -type f -name 'slow-unit-*' | wc -l)
  printf '%-24s %8s %12s %7s %6s\n' "$name" "$secs" "$execs" "$fault_n" "$slow_n" >"$work/row"
}

# FUZZ_ONLY (names separated by blanks) runs only those harnesses
harnesses=()
for h in "$build"/fuzz/fuzz_*; do
  [ -x "$h" ] && [ -f "$h" ] || continue
  if [ -n "${FUZZ_ONLY:-}" ] && ! [[ " $FUZZ_ONLY " == *" $(basename "$h") "* ]]; then continue; fi
  harnesses+=("$h")
done
running=0
for h in "${harnesses[@]}"; do
  run_one "$h" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait
printf '%-24s %8s %12s %7s %6s\n' harness seconds executions faults slow
for h in "${harnesses[@]}"; do cat "$build/fuzz/work/$(basename "$h")/row"; done
