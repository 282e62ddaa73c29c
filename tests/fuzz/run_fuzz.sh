#!/usr/bin/env bash
# Runs every libFuzzer harness of the fuzz build folder ($1) for FUZZ_SECONDS
# each (default 600), FUZZ_JOBS at a time (default 1), starting from its seed
# corpus (kept and grown in <build>/fuzz/corpus/<harness>/), and prints a
# table: harness, seconds, executions, faults (each fault's input is kept in
# <build>/fuzz/faults/<harness>/, its report in <build>/fuzz/work/<harness>/fuzz.log).
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")" && pwd)
secs=${FUZZ_SECONDS:-600}
jobs=${FUZZ_JOBS:-1}

run_one() {
  local h=$1 name work corpus faults
  name=$(basename "$h")
  work="$build/fuzz/work/$name"; corpus="$build/fuzz/corpus/$name"; faults="$build/fuzz/faults/$name"
  mkdir -p "$work/prefs" "$corpus" "$faults"
  cp -n "$src/corpus/$name"/* "$corpus"/ 2>/dev/null
  # and the data kit's own files of the kind, when the build wrote them
  local data="$build/Quenmark" find_args=()
  case $name in
    fuzz_object)  find_args=("$data/Custom Scenery" "$data/Resources/AutoGen objects" -name '*.obj') ;;
    fuzz_square|fuzz_wrl_square) find_args=("$data/Custom Scenery" -name '*.env') ;;
    fuzz_design)  find_args=("$data/Aircraft" -name '*.acf') ;;
    fuzz_airfoil) find_args=("$data/Airfoils" -type f) ;;
    fuzz_navaids) find_args=("$data/Resources/Earth nav data" "$data/Resources/Mars nav data" \( -name 'nav.dat' -o -name 'fix.dat' \)) ;;
    fuzz_bitmap)  find_args=("$data/Custom Scenery" -name '*.bmp') ;;
    fuzz_scatter) find_args=("$data/Resources/bitmaps/terrain" -name '*.txt') ;;
  esac
  if [ ${#find_args[@]} -gt 0 ]; then
    find "${find_args[@]}" -size -2M 2>/dev/null | while read -r f; do
      cp -n "$f" "$corpus/kit_$(basename "$f" | tr ' ' '_')"
    done
  fi
  # a fault ends the harness's run: it starts again (its corpus kept) until
  # its time is used up, so that every fault of the run is counted
  local end=$((SECONDS + secs)) execs=0 left n
  : >"$work/fuzz.log"
  while left=$((end - SECONDS)); [ "$left" -gt 0 ]; do
    (cd "$work" && QUENMARK_AUTO_OK=1 QUENMARK_PREFS="$work/prefs" ASAN_OPTIONS=detect_leaks=0 \
       "$h" -max_total_time="$left" -artifact_prefix="$faults/" -print_final_stats=1 -close_fd_mask=2 "$corpus" \
       >"$work/last.log" 2>&1)
    cat "$work/last.log" >>"$work/fuzz.log"
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/last.log" | grep -o '[0-9]*$' | tail -1)
    execs=$((execs + ${n:-0}))
    grep -q 'stat::number_of_executed_units' "$work/last.log" && ! grep -q '^==[0-9]*==ERROR\|runtime error\|deadly signal\|fuzz target exited' "$work/last.log" && break
  done
  printf '%-24s %8s %12s %7s\n' "$name" "$secs" "$execs" "$(find "$faults" -type f | wc -l)" >"$work/row"
}

harnesses=()
for h in "$build"/fuzz/fuzz_*; do [ -x "$h" ] && [ -f "$h" ] && harnesses+=("$h"); done
running=0
for h in "${harnesses[@]}"; do
  run_one "$h" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait
printf '%-24s %8s %12s %7s\n' harness seconds executions faults
for h in "${harnesses[@]}"; do cat "$build/fuzz/work/$(basename "$h")/row"; done
