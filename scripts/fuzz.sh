#!/usr/bin/env bash
# Runs every fuzz target side by side for SECONDS each, one job per target at low priority.
# The hand-picked seeds in fuzz/corpus/<Target> are read only; what the runs find is folded,
# minimised, into BUILD_DIR/corpus/<Target>, which outlives the run but stays out of git.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-60}
pids=()
for binary in "$build"/Fuzz*; do
  name=$(basename "$binary")
  work="$build/work/$name"  # a job writes its log, fuzz-0.log, where it runs
  rm -rf "$work" && mkdir -p "$work/found" "$work/crashes" "$build/corpus/$name"
  (cd "$work" && nice -n 10 "$binary" -jobs=1 -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/crashes/" "$work/found" "$build/corpus/$name" \
    "$root/fuzz/corpus/$name" >/dev/null 2>&1) &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for binary in "$build"/Fuzz*; do
  name=$(basename "$binary")
  work="$build/work/$name"
  grown="$build/corpus/$name"
  rm -rf "$work/merged" && mkdir -p "$work/merged"
  # A merge that fails (an input that crashes) leaves the grown corpus as it was.
  if "$binary" -merge=1 -max_len=4096 -artifact_prefix="$work/crashes/" "$work/merged" "$grown" "$work/found" \
    >"$work/merge.log" 2>&1; then
    rm -rf "$grown" && mv "$work/merged" "$grown"
  else
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/fuzz-0.log" | awk '{s += $2} END {print s + 0}')
  echo "$name: $runs executions, $(ls "$work/crashes" | wc -l) findings, $(ls "$grown" | wc -l) corpus files (log: $work/fuzz-0.log)"
done
exit $status
