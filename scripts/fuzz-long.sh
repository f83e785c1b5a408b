#!/usr/bin/env bash
# The long fuzzing run (not in CI): each target until it has made EXECUTIONS runs in all
# (default 10 million), on WORKERS processes at once (default 4), with inputs up to 64 KiB and
# 10 s allowed per input, so that a slow path counts as a finding. Starts from the seeds in
# tests/fuzz/corpus and the corpus of earlier runs (build-fuzz/corpus); findings go to
# build-fuzz/artifacts. Prints each target's executions, coverage and findings.
#   scripts/fuzz-long.sh [TARGET...]     (default: all four)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
executions=${EXECUTIONS:-10000000}
workers=${WORKERS:-4}
declare -A corpora=([ExpressionFuzzer]=expression [SurfaceFileFuzzer]=surface_file [RenderFuzzer]=render
                    [DrawingFuzzer]=drawing)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(ExpressionFuzzer SurfaceFileFuzzer RenderFuzzer DrawingFuzzer)
mkdir -p "$build/artifacts" "$build/long"
for target in "${targets[@]}"; do
  corpus=${corpora[$target]}
  mkdir -p "$build/corpus/$corpus"
  (
    for ((w = 0; w < workers; ++w)); do
      "$build/tests/fuzz/$target" -runs=$((executions / workers + 1)) -max_len=65536 -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$build/corpus/$corpus" "tests/fuzz/corpus/$corpus" >"$build/long/$target-$w.log" 2>&1 &
    done
    wait
    runs=$(grep -h '^stat::number_of_executed_units' "$build/long/$target"-*.log | awk '{s += $2} END {print s}')
    coverage=$(grep -h -o 'cov: [0-9]*' "$build/long/$target"-*.log | awk '{print $2}' | sort -n | tail -1)
    findings=$(ls "$build/artifacts" | grep -c "^$target-" || true)
    echo "$target: $runs executions, coverage $coverage edges, $findings findings, corpus $(ls "$build/corpus/$corpus" | wc -l)"
  ) &
done
wait
