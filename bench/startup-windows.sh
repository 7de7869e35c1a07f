#!/bin/bash
# Start-up time (to the chart on screen) and peak memory of the Windows
# program under Wine, beside an empty Win32 window of the same size started
# the same way: medians of RUNS runs, on one private X server and a warm Wine
# (its server kept running, each program started once before measuring).
# Given a DPI, Windows is set to it turn about with 96 (LogPixels in the
# bench's own prefix, Wine's DPI scaling on, 96 again at the end), and the
# program's start-up at DPI is compared with 96. The chart is awaited at K
# times its place at 96: by default the program's k at DPI on the session's
# 3840 x 2400 screen; K = 1 for a program that does not scale itself.
#   bench/startup-windows.sh LINUX-BUILD-DIR WINDOWS-BUILD-DIR [RUNS [DPI [K]]]
set -euo pipefail
native=$(realpath "$1")
windows=$(realpath "$2")
runs=${3:-10}
dpi=${4:-96}
k=${5:-$(( dpi < 144 ? 1 : (dpi * 2 + 96) / 192 > 4 ? 4 : (dpi * 2 + 96) / 192 ))}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
export WINE_DIR="$windows/wine-bench"
. "$here/../tests/wine/env.sh"

desktop='HKCU\Control Panel\Desktop'
set_dpi() { wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null; }
finish() {
    set_dpi 96 || true
    sh "$here/../tests/wine/session" stop "$WINE_DIR" >/dev/null
    rm -rf "$work"
}
trap finish EXIT

cp "$windows/Quorindel.exe" "$work/Quorindel.exe"
cp "$here/../app/Quorindel.txt" "$work/Quorindel.txt"
cp "$windows/bench/empty-win32-window.exe" "$work/empty.exe"
# Wine's desktop kept up between the runs, as the tests keep it, where the
# build has the tests' keep-alive program.
keep_alive=$windows/tests/wine/keep-alive.exe
[ -f "$keep_alive" ] || keep_alive=
sh "$here/../tests/wine/session" start "$WINE_DIR" ${keep_alive:+"$keep_alive"} >/dev/null
# Again, for the display the session now has. The session has also made
# Wine take programs as DPI-unaware unless they say otherwise, as Windows does.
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
# shown, k times further at a scale k; the empty window is white.
measure_both() { # DPI SUFFIX
    local scale=1
    [ "$1" = 96 ] || scale=$k
    set_dpi "$1"
    measure $((25 * scale)) $((100 * scale)) 800000 "$work/Quorindel.exe" >> "$work/program$2"
    measure 25 100 ffffff "$work/empty.exe" >> "$work/empty$2"
}

dpis=96
[ "$dpi" = 96 ] || dpis="96 $dpi"
for d in $dpis; do
    measure_both "$d" .warm
done
# Turn about, each density first every other run, so neither gains from
# coming second.
reversed=$(echo "$dpis" | tr ' ' '\n' | tac | tr '\n' ' ')
for run in $(seq "$runs"); do
    order=$dpis
    [ $((run % 2)) = 0 ] && order=$reversed
    for d in $order; do
        measure_both "$d" ".$d"
    done
done

printf '%-32s %10s %12s\n' "medians of $runs runs" "start ms" "peak RSS kB"
for d in $dpis; do
    p_ms=$(cut -d' ' -f1 "$work/program.$d" | median); p_kb=$(cut -d' ' -f2 "$work/program.$d" | median)
    e_ms=$(cut -d' ' -f1 "$work/empty.$d" | median);   e_kb=$(cut -d' ' -f2 "$work/empty.$d" | median)
    printf '%-32s %10s %12s\n' "Quorindel.exe (Wine, $d dpi)" "$p_ms" "$p_kb"
    printf '%-32s %10s %12s\n' "empty Win32 window ($d dpi)" "$e_ms" "$e_kb"
    awk -v a="$p_ms" -v b="$e_ms" -v c="$p_kb" -v d="$e_kb" \
        'BEGIN {printf "%-32s %10.2f %12.2f\n", "ratio to the empty window", a / b, c / d}'
    echo "$p_ms $p_kb" >> "$work/medians"
done
if [ "$dpi" != 96 ]; then
    awk -v dpi="$dpi" -v k="$k" '{ms[NR] = $1; kb[NR] = $2}
        END {printf "%-32s %10.2f %12.2f\n", "Quorindel.exe " dpi " / 96 dpi", ms[2] / ms[1], kb[2] / kb[1]
             printf "(chart awaited at k = %d)\n", k}' "$work/medians"
fi
