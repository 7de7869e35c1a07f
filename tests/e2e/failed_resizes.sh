#!/bin/bash
# Resizes that fail one after another, as every step of a drag does when
# memory runs out: one box for them all while it is open, none left
# waiting once it is closed, and a box again for the next failed resize.
. "$(dirname "$0")/lib.sh"

# The program's visible windows besides the form, retried for SECONDS.
other_windows() { # FORM SECONDS
    local found=
    for _ in $(seq $(($2 * 20))); do
        found=$(app_windows | grep -vx "$1" || true)
        [ -n "$found" ] && break
        sleep 0.05
    done
    echo "$found"
}

shown() { app_windows | grep -x "$1" >/dev/null; }

# expect_one_box FORM WIDTH HEIGHT CASE: a resize to WIDTH x HEIGHT fails
# and opens a box; twenty more resizes while it is open fail too, yet once
# it is closed no other comes.
expect_one_box() {
    local form=$1 width=$2 height=$3 box step
    xdotool windowsize "$form" "$width" "$height"
    box=$(other_windows "$form" "$WINDOW_WAIT")
    [ -n "$box" ] || fail "$4: no box after a failed resize"
    [ "$(echo "$box" | wc -l)" -eq 1 ] || fail "$4: boxes $box at once"
    for step in $(seq 20); do
        xdotool windowsize "$form" $((width - 5 * step)) $((height - 3 * step))
    done
    sleep 1
    xdotool windowfocus --sync "$box" key Return
    for _ in $(seq $((WINDOW_WAIT * 20))); do
        shown "$box" || break
        sleep 0.05
    done
    ! shown "$box" || fail "$4: the box stayed open"
    box=$(other_windows "$form" 2)
    [ -z "$box" ] || fail "$4: another box after the first was closed"
}

start_x
run_app "$EXCEPTION_PROBE"
form=$(app_window)
expect_one_box "$form" 400 250 "a failing handler"
expect_one_box "$form" 500 300 "a failing handler, once its box was closed"
"$XCLOSE" "$form"
expect_exit 0
echo "failed resizes: one box while it is open, and one for a failure after it"

# Out of memory, as a limit on the address space makes it: a few megabytes
# beyond what the program holds once its window shows, on a screen that
# holds a window of many more.
if can address_limit; then
    start_x 3000x2000x24
    start_app "$(data_file worked.txt '3 2 4\n2 5 1\n')"
    form=$(app_window)
    held=$(awk '$1 == "VmSize:" {print $2}' "/proc/$APP_PID/status")
    prlimit --pid "$APP_PID" --as=$(((held + 8192) * 1024))
    expect_one_box "$form" 2900 1900 "out of memory"
    expect_one_box "$form" 2800 1800 "out of memory, once its box was closed"
    "$XCLOSE" "$form"
    expect_exit 0
    echo "out of memory while resized: one box while it is open, and one for a failure after it"
fi
