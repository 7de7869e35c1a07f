#!/bin/bash
# Following a resize of a full-screen window on a private 3840 x 2160 X
# server: the time from the resize to the window's settled picture, for the
# program at k = 1, 2 and 3 (Xft.dpi 96, 192, 288) and for a bare Xlib client
# that only fills and puts one whole-window image with MIT-SHM, the floor.
# Medians of RUNS resizes each, in ROUNDS rounds that take the clients by
# turns, so that a change of load on the machine falls on all of them; the
# ratio of each to the floor.
#   bench/resize.sh BUILD-DIR [RUNS] [ROUNDS]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-30}
rounds=${3:-3}
work=$(mktemp -d)
. "$(dirname "$0")/../tests/support/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT

cp "$build/Quorindel" "$work/Quorindel"
cp "$(dirname "$0")/../app/Quorindel.txt" "$work/Quorindel.txt"

start_xvfb "$work" 3840x2160x24
# The first touch of a fresh server's screen memory is not the clients' cost.
xsetroot -solid grey

# Each client: its name, the Xft.dpi it starts under, its command.
clients() {
    echo "floor 96 $build/bench/bare-shm-client"
    echo "k1 96 $work/Quorindel"
    echo "k2 192 $work/Quorindel"
    echo "k3 288 $work/Quorindel"
}

for _ in $(seq "$rounds"); do
    while read -r name dpi command; do
        echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
        "$build/bench/resize-probe" $((runs / rounds)) 3840 2160 -- "$command" >> "$work/$name"
    done < <(clients)
done

median() { sort -n "$1" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
floor=$(median "$work/floor")
printf '%-36s %12s %8s\n' "medians of $runs resizes, 3840 x 2160" "settled ms" "ratio"
while read -r name _ _; do
    case $name in
        floor) label="bare MIT-SHM client (the floor)" ;;
        *) label="Quorindel at k = ${name#k}" ;;
    esac
    ms=$(median "$work/$name")
    awk -v l="$label" -v ms="$ms" -v f="$floor" 'BEGIN {printf "%-36s %12.2f %8.2f\n", l, ms, ms / f}'
done < <(clients)
