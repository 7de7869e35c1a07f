#!/bin/bash
# Start-up time (to the chart on screen) and peak memory of the program,
# beside an empty FLTK window of the same size started the same way, and of
# the program on a screen of double density (Xft.dpi 192, k = 2): medians of
# RUNS runs, each on a fresh private X server.
#   bench/startup.sh BUILD-DIR [RUNS]
# For a cross-built BUILD-DIR, PROGRAM_LAUNCHER holds the words that run its
# programs, quoted as for the shell (qemu-aarch64 -L SYSROOT), and
# NATIVE_BUILD a build for this machine, whose probe does the timing.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-10}
native=$(realpath "${NATIVE_BUILD:-$build}")
eval "launcher=(${PROGRAM_LAUNCHER:-})"
work=$(mktemp -d)
. "$(dirname "$0")/../tests/support/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT

cp "$build/Quorindel" "$work/Quorindel"
cp "$(dirname "$0")/../app/Quorindel.txt" "$work/Quorindel.txt"

# One run: prints "milliseconds kilobytes". The screen holds the window at
# k = 2 as well.
measure() { # XFT-DPI|- X Y RRGGBB COMMAND
    local dpi=$1 x=$2 y=$3 colour=$4
    shift 4
    start_xvfb "$work" 2560x1600x24
    # A desktop's screen memory is in use; a fresh server's is not, and the
    # cost of its first touch, four times larger at k = 2, would be timed as
    # the program's. Painting the root window touches it all.
    xsetroot -solid grey
    [ "$dpi" = - ] || echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
    local ms
    ms=$("$native/bench/startup-probe" "$x" "$y" "$colour" -- \
         /usr/bin/time -f %M -o "$work/rss" "${launcher[@]}" "$@")
    stop_xvfb
    echo "$ms $(cat "$work/rss")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: > "$work/program"; : > "$work/double"; : > "$work/empty"
for _ in $(seq "$runs"); do
    # The axis pixel at (25, 100) is maroon once the chart is shown; at k = 2
    # it covers (50, 200).
    measure - 25 100 800000 "$work/Quorindel" >> "$work/program"
    measure 192 50 200 800000 "$work/Quorindel" >> "$work/double"
    measure - 25 100 c0c0c0 "$build/bench/empty-fltk-window" >> "$work/empty"
done

p_ms=$(cut -d' ' -f1 "$work/program" | median); p_kb=$(cut -d' ' -f2 "$work/program" | median)
d_ms=$(cut -d' ' -f1 "$work/double" | median);  d_kb=$(cut -d' ' -f2 "$work/double" | median)
e_ms=$(cut -d' ' -f1 "$work/empty" | median);   e_kb=$(cut -d' ' -f2 "$work/empty" | median)
printf '%-28s %10s %12s\n' "medians of $runs runs" "start ms" "peak RSS kB"
printf '%-28s %10s %12s\n' "Quorindel" "$p_ms" "$p_kb"
printf '%-28s %10s %12s\n' "Quorindel at k = 2" "$d_ms" "$d_kb"
printf '%-28s %10s %12s\n' "empty FLTK window" "$e_ms" "$e_kb"
ratio() { awk -v a="$2" -v b="$3" -v c="$4" -v d="$5" \
              'BEGIN {printf "%-28s %10.2f %12.2f\n", "'"$1"'", a / b, c / d}'; }
ratio "Quorindel / empty window" "$p_ms" "$e_ms" "$p_kb" "$e_kb"
ratio "k = 2 / k = 1" "$d_ms" "$p_ms" "$d_kb" "$p_kb"
