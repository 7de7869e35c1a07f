#!/bin/bash
# The program's shared-memory (MIT-SHM) segments: none outlives the program
# or its X server, whichever ends first, even while the segment is being
# attached; one left far larger than the window by a shrink is given back.
# Then MIT-SHM where the server cannot use the program's memory, as in a
# container that shares only the X socket: the program in an IPC namespace
# of its own, whose segment the server refuses; and the server in yet
# another, holding a segment of the same number, which it would attach and
# show instead. Either way the chart comes by the X connection, and no X
# error is printed.
# Needs: mit_shm
. "$(dirname "$0")/lib.sh"

data=$(data_file example.txt '; two machines\n3 2 4\n\n2 5 1 ; the second machine\n')

# segments PID: "COUNT BYTES ATTACHMENTS" of the segments that process PID
# made, here or in the namespace it shares.
segments() {
    awk -v pid="$1" 'NR > 1 && $5 == pid {n++; bytes += $4; attached += $7}
                     END {print n + 0, bytes + 0, attached + 0}' /proc/sysvipc/shm
}

# await_segments PID TEST: waits up to ten seconds for TEST, a shell
# arithmetic expression of count, bytes and attached, to hold of PID's
# segments; false if it never does.
await_segments() {
    local count bytes attached
    for _ in $(seq 200); do
        # shellcheck disable=SC2034 # read by TEST
        read -r count bytes attached <<< "$(segments "$1")"
        (($2)) && return 0
        sleep 0.05
    done
    return 1
}

# expect_no_segments PID CASE: none of PID's segments remains; any left is
# removed, so that a failure leaks none.
expect_no_segments() {
    await_segments "$1" 'count == 0' && return 0
    awk -v pid="$1" 'NR > 1 && $5 == pid {print $2}' /proc/sysvipc/shm | xargs -rn1 ipcrm -m
    fail "$2: a segment of the program outlived it"
}

# The second picture takes the segment. Each case: whose shmat (the
# attaching of the segment) is held up, the program's or the X server's,
# and who is killed meanwhile, the server or the program.
delay=(strace -D -o /dev/null -e trace=shmat -e inject=shmat:delay_exit=3000000)
while read -r delayed killed <&3; do
    APP_LAUNCHER=() XVFB_LAUNCHER=
    [ "$delayed" = program ] && APP_LAUNCHER=("${delay[@]}")
    [ "$delayed" = server ] && XVFB_LAUNCHER="${delay[*]}"
    case="the $killed killed while the $delayed attaches the segment"
    start_x
    start_app "$data" 2>"$WORK/stderr"
    program=$APP_PID
    xdotool windowsize "$(app_window)" 600 300
    if [ "$delayed" = program ]; then
        await_segments "$program" 'count == 1' || fail "$case: no segment made"
    else
        await_segments "$program" 'attached == 2' || fail "$case: the server did not attach"
    fi
    if [ "$killed" = server ]; then
        kill -KILL "$XVFB_PID"
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
        expect_exit 1  # Xlib's end of a program whose server is gone
    else
        kill -KILL "$program"
        wait "$program" 2>/dev/null || true
        APP_PID=
    fi
    expect_no_segments "$program" "$case"
    echo "$case: no segment left"
done 3<<CASES
program server
server  program
CASES

# A window grown far beyond the screen, then shrunk: its segment shrinks too.
APP_LAUNCHER=() XVFB_LAUNCHER=
start_x 1024x768x24
start_app "$data"
program=$APP_PID
window=$(app_window)
xdotool windowsize "$window" 600 300
expect_chart "$window" 600 300 "$data"
large=$((4000 * 3000 * 4))
xdotool windowsize "$window" 4000 3000
await_segments "$program" "bytes >= $large" || fail "no segment for a window of 4000 x 3000"
xdotool windowsize "$window" 600 300
expect_chart "$window" 600 300 "$data"
await_segments "$program" "count == 1 && bytes <= $large / 4" \
    || fail "shrunk from 4000 x 3000 to 600 x 300, the program holds $(segments "$program") (segments, bytes, attachments)"
read -r _ bytes _ <<< "$(segments "$program")"
"$XCLOSE" "$window"
expect_exit 0
expect_no_segments "$program" "closed"
echo "shrunk from 4000 x 3000: a segment of $bytes bytes in place of $large, none left at the end"

unshare --ipc true 2>/dev/null || { echo "SKIP: no IPC namespaces here (they need root)"; exit 77; }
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
