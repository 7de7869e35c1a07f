#!/bin/bash
# MIT-SHM where the server cannot use the program's memory, as in a container
# that shares only the X socket: the program in an IPC namespace of its own,
# whose segment the server refuses; and the server in yet another, holding a
# segment of the same number, which it would attach and show instead. Either
# way the chart comes by the X connection, and no X error is printed.
# Needs: mit_shm
. "$(dirname "$0")/lib.sh"

unshare --ipc true 2>/dev/null || { echo "SKIP: no IPC namespaces here (they need root)"; exit 77; }
data=$(data_file example.txt '; two machines\n3 2 4\n\n2 5 1 ; the second machine\n')
APP_LAUNCHER=(unshare --ipc)
for case in refused foreign; do
    XVFB_LAUNCHER=
    [ "$case" = foreign ] && XVFB_LAUNCHER="unshare --ipc"
    start_x
    # The first segment of a namespace is number 0, the program's as well.
    [ "$case" = foreign ] && nsenter --ipc="/proc/$XVFB_PID/ns/ipc" ipcmk -M 33554432 >/dev/null
    start_app "$data" 2>"$WORK/stderr"
    window=$(app_window)
    expect_chart "$window" 858 457 "$data"
    xdotool windowsize "$window" 600 300
    expect_chart "$window" 600 300 "$data"
    "$XCLOSE" "$window"
    expect_exit 0
    [ ! -s "$WORK/stderr" ] || fail "$case: the program printed: $(cat "$WORK/stderr")"
    echo "$case segment: the chart by the X connection, no error printed"
done
