#!/bin/bash
# An empty schedule: lime and the axis only, at every size, with no error box.
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file empty.txt '; nothing but a comment\n\n')
start_app "$data"
window=$(app_window)
expect_first_chart "$window" "$data"
for size in "500 200" "30 10"; do
    xdotool windowsize "$window" $size
    expect_chart "$window" $size "$data"
done
[ "$(app_windows)" = "$window" ] || fail "another window appeared: $(app_windows)"
"$XCLOSE" "$window"
expect_exit 0
echo "empty file: lime background and axis only, closed with exit code 0"
