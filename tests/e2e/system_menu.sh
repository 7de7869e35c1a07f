#!/bin/bash
# A close from the window manager while the window's system menu is open
# (Alt+Space, perhaps Escape after it) ends the program with 0, as any
# close does: no process is left behind without a window.
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file worked.txt '3 2 4\n2 5 1\n')
for keys in "alt+space" "alt+space Escape"; do
    start_app "$data"
    window=$(app_window)
    # shellcheck disable=SC2086  # one key after another
    xdotool windowfocus --sync "$window" key --delay 300 $keys
    sleep 0.5
    "$XCLOSE" "$window"
    expect_exit 0
    echo "$keys, then closed: exit code 0"
done
