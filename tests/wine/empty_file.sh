#!/bin/bash
# An empty schedule under Wine: lime and the axis only, with no error box.
. "$(dirname "$0")/lib.sh"

data=$(data_file empty.txt '; nothing but a comment\n\n')
start_app "$data"
window=$(app_window)
expect_chart_at_client_size "$window" "$data" >/dev/null
xdotool windowsize "$window" 30 10
expect_chart "$window" 30 10 "$data"
[ "$(app_windows)" = "$window" ] || fail "another window appeared: $(app_windows)"
"$XCLOSE" "$window"
expect_exit 0
echo "empty file: lime background and axis only, closed with exit code 0"
