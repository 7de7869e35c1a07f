#!/bin/bash
# Start-up time (to the chart on screen) and peak memory of the Windows
# program under Wine, beside an empty Win32 window of the same size started
# the same way: medians of RUNS runs, on one private X server and a warm Wine
# (its server kept running, each program started once before measuring).
#   bench/startup-windows.sh LINUX-BUILD-DIR WINDOWS-BUILD-DIR [RUNS]
set -euo pipefail
native=$(realpath "$1")
windows=$(realpath "$2")
runs=${3:-10}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
export WINE_DIR="$windows/wine-bench"
trap 'sh "$here/../tests/wine/session" stop "$WINE_DIR" >/dev/null; rm -rf "$work"' EXIT

cp "$windows/Quorindel.exe" "$work/Quorindel.exe"
cp "$here/../app/Quorindel.txt" "$work/Quorindel.txt"
cp "$windows/bench/empty-win32-window.exe" "$work/empty.exe"
sh "$here/../tests/wine/session" start "$WINE_DIR" >/dev/null
. "$here/../tests/wine/env.sh"

# One run: prints "milliseconds kilobytes".
measure() { # X Y RRGGBB PROGRAM.exe
    local ms
    ms=$("$native/bench/startup-probe" "$1" "$2" "$3" -- \
         /usr/bin/time -f %M -o "$work/rss" wine "$4")
    echo "$ms $(cat "$work/rss")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# The axis pixel at (25, 100) of the client area is maroon once the chart is
# shown; the empty window is white.
measure 25 100 800000 "$work/Quorindel.exe" >/dev/null
measure 25 100 ffffff "$work/empty.exe" >/dev/null
: > "$work/program"; : > "$work/empty"
for _ in $(seq "$runs"); do
    measure 25 100 800000 "$work/Quorindel.exe" >> "$work/program"
    measure 25 100 ffffff "$work/empty.exe" >> "$work/empty"
done

p_ms=$(cut -d' ' -f1 "$work/program" | median); p_kb=$(cut -d' ' -f2 "$work/program" | median)
e_ms=$(cut -d' ' -f1 "$work/empty" | median);   e_kb=$(cut -d' ' -f2 "$work/empty" | median)
printf '%-26s %10s %12s\n' "medians of $runs runs" "start ms" "peak RSS kB"
printf '%-26s %10s %12s\n' "Quorindel.exe (Wine)" "$p_ms" "$p_kb"
printf '%-26s %10s %12s\n' "empty Win32 window (Wine)" "$e_ms" "$e_kb"
awk -v a="$p_ms" -v b="$e_ms" -v c="$p_kb" -v d="$e_kb" \
    'BEGIN {printf "%-26s %10.2f %12.2f\n", "ratio", a / b, c / d}'
