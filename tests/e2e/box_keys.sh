#!/bin/bash
# The keys of a box: its OK button is pressed with Return, keypad Enter or
# Space, as a focused button is, and Escape closes it; another key leaves it
# open. The box of a missing data file, after which the program ends with 0.
. "$(dirname "$0")/lib.sh"

start_x
program=$(place_app -)
for key in Return KP_Enter space Escape; do
    run_app "$program"
    box=$(app_window)
    xdotool windowfocus --sync "$box" key a
    sleep 0.5
    kill -0 "$APP_PID" 2>/dev/null || fail "$key: the key a closed the box"
    xdotool windowfocus --sync "$box" key "$key"
    expect_exit 0
    echo "$key: closes the box; the key a did not; exit code 0"
done
