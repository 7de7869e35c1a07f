#!/bin/bash
# The worked example: chart on first show, after resizes, and a clean close.
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file example.txt '; two machines\n3 2 4\n\n2 5 1 ; the second machine\n')
start_app "$data"
window=$(app_window)

[ "$(window_title "$window")" = "Минимизация времени обработки - алгоритм 3" ] \
    || fail "title: $(window_title "$window")"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 window icon"
expect_chart "$window" 858 457 "$data"

for size in "600 300" "1200 800" "97 41"; do
    xdotool windowsize "$window" $size
    expect_chart "$window" $size "$data"
done

"$XCLOSE" "$window"
expect_exit 0
echo "worked example: chart matches at every size, closed with exit code 0"
