#!/usr/bin/env bash
# Runs every fuzz target side by side for SECONDS each, one job per target at low priority,
# then folds what they found into the kept corpus, minimised (fuzz/corpus/<Target>).
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-60}
pids=()
for binary in "$build"/Fuzz*; do
  name=$(basename "$binary")
  work="$build/work/$name"  # a job writes its log, fuzz-0.log, where it runs
  rm -rf "$work" && mkdir -p "$work/found" "$work/crashes" "$root/fuzz/corpus/$name"
  (cd "$work" && nice -n 10 "$binary" -jobs=1 -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/crashes/" "$work/found" "$root/fuzz/corpus/$name" \
    >/dev/null 2>&1) &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for binary in "$build"/Fuzz*; do
  name=$(basename "$binary")
  work="$build/work/$name"
  kept="$root/fuzz/corpus/$name"
  rm -rf "$work/merged" && mkdir -p "$work/merged"
  "$binary" -merge=1 -max_len=4096 "$work/merged" "$kept" "$work/found" >/dev/null 2>&1
  rm -rf "$kept" && mv "$work/merged" "$kept"
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/fuzz-0.log" | awk '{s += $2} END {print s + 0}')
  echo "$name: $runs executions, $(ls "$work/crashes" | wc -l) findings, $(ls "$kept" | wc -l) corpus files (log: $work/fuzz-0.log)"
done
exit $status
