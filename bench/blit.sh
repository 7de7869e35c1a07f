#!/bin/bash
# The blit of a full-screen 3840 x 2160 window at k = 1, 2 and 3 on a private
# X server: medians of RUNS repetitions and each k's ratio to k = 1.
#   bench/blit.sh BUILD-DIR [RUNS]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-10}
work=$(mktemp -d)
. "$(dirname "$0")/../tests/support/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT

start_xvfb "$work" 3840x2160x24
"$build/bench/blit-bench" \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null > "$work/results.csv"

# Rows such as "BM_Blit/2/real_time_median",iterations,real_time,...
awk -F, '$1 ~ /_median"$/ {
        k = $1; sub(/^"BM_Blit\//, "", k); sub(/\/.*/, "", k)
        ms[k] = $3
    }
    END {
        printf "%-32s %10s %8s\n", "median of '"$runs"' runs", "blit ms", "ratio"
        for (k = 1; k <= 3; k++)
            printf "%-32s %10.2f %8.2f\n", "3840 x 2160 at k = " k, ms[k], ms[k] / ms[1]
    }' "$work/results.csv"
