#!/bin/bash
# Where the window opens: k times its designed place (263, 279) when the
# window fits the work area there, otherwise moved the least distance into
# it, so that no part of it lies off the screen or under a panel.
# Needs: own_x_server xft_dpi
. "$(dirname "$0")/lib.sh"

data=$(data_file example.txt '3 2 4\n2 5 1\n')
# Each case: the screen, Xft.dpi, the work area a window manager would set
# (x,y,width,height; "-": the whole screen), then the k and the client
# area's place that must result. Twice the window, frame included, is
# 1732 x 982.
while read -r screen dpi work_area k x y <&3; do
    start_x "${screen}x24"
    echo "Xft.dpi: $dpi" | xrdb -nocpp -global -merge
    [ "$work_area" = - ] \
        || xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "${work_area//,/, }"
    case="$screen at $dpi dpi, work area ${work_area}"
    start_app "$data"
    window=$(app_window)
    geometry=$(window_geometry "$window")
    [ "$geometry" = "$x $y $((858 * k)) $((457 * k))" ] || fail "$case: window at $geometry"
    "$XCLOSE" "$window"
    expect_exit 0
    echo "$case: k $k, the window at ($x, $y)"
done 3<<CASES
1800x1100 288 -                2 68  118
1800x1100 288 0,0,1800,1060    2 68  78
1600x1200 96  300,0,1300,1200  1 300 279
3840x2400 192 -                2 526 558
CASES
