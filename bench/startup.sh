#!/bin/bash
# Start-up time (to the chart on screen) and peak memory of the program,
# beside an empty FLTK window of the same size started the same way: medians
# of RUNS runs, each on a fresh private X server.
#   bench/startup.sh BUILD-DIR [RUNS]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$build/Quorindel" "$work/Quorindel"
cp "$(dirname "$0")/../app/Quorindel.txt" "$work/Quorindel.txt"

# One run: prints "milliseconds kilobytes".
measure() { # X Y RRGGBB COMMAND
    local x=$1 y=$2 colour=$3
    shift 3
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
    local xvfb=$!
    while [ ! -s "$work/display" ]; do sleep 0.02; done
    local ms
    ms=$(DISPLAY=":$(head -n1 "$work/display")" \
         "$build/bench/startup-probe" "$x" "$y" "$colour" -- \
         /usr/bin/time -f %M -o "$work/rss" "$@")
    kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
    rm -f "$work/display"
    echo "$ms $(cat "$work/rss")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: > "$work/program"; : > "$work/empty"
for _ in $(seq "$runs"); do
    # The axis pixel at (25, 100) is maroon once the chart is shown.
    measure 25 100 800000 "$work/Quorindel" >> "$work/program"
    measure 25 100 c0c0c0 "$build/bench/empty-fltk-window" >> "$work/empty"
done

p_ms=$(cut -d' ' -f1 "$work/program" | median); p_kb=$(cut -d' ' -f2 "$work/program" | median)
e_ms=$(cut -d' ' -f1 "$work/empty" | median);   e_kb=$(cut -d' ' -f2 "$work/empty" | median)
printf '%-24s %10s %12s\n' "medians of $runs runs" "start ms" "peak RSS kB"
printf '%-24s %10s %12s\n' "Quorindel" "$p_ms" "$p_kb"
printf '%-24s %10s %12s\n' "empty FLTK window" "$e_ms" "$e_kb"
awk -v a="$p_ms" -v b="$e_ms" -v c="$p_kb" -v d="$e_kb" \
    'BEGIN {printf "%-24s %10.2f %12.2f\n", "ratio", a / b, c / d}'
