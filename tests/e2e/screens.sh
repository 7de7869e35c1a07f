#!/bin/bash
# A server of several X screens, the program started on one but the first
# (DISPLAY=:N.1): the window, its k and its place, and the boxes, follow that
# screen's size and its own Xft.dpi, whatever the first screen is; the
# windows open on it.
# Needs: own_x_server xft_dpi
. "$(dirname "$0")/lib.sh"

data=$(data_file example.txt '3 2 4\n2 5 1\n')
# Each case: the sizes of screens 0 and 1, Xft.dpi among screen 1's own
# resources, the work area a window manager would set on screen 1
# (x,y,width,height; "-": the whole screen), and the k and the client
# area's place that must result there. Twice the window, frame included, is
# 1732 x 982.
while read -r screen0 screen1 dpi work_area k x y <&3; do
    start_x "${screen0}x24" "${screen1}x24"
    export DISPLAY="${DISPLAY%.*}.1"
    echo "Xft.dpi: $dpi" | xrdb -nocpp -screen -merge
    [ "$work_area" = - ] || xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "${work_area//,/, }"
    case="screen 1 of $screen1 at $dpi dpi, work area $work_area, beside screen 0 of $screen0"

    start_app "$data"
    window=$(app_window)
    [ "$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^SCREEN=//p')" = 1 ] \
        || fail "$case: the window is not on screen 1"
    geometry=$(window_geometry "$window")
    [ "$geometry" = "$x $y $((858 * k)) $((457 * k))" ] || fail "$case: window at $geometry"
    expect_chart "$window" $((858 * k)) $((457 * k)) "$data" "$k"
    "$XCLOSE" "$window"
    expect_exit 0

    # The box, k times its size at k = 1, in the middle of the work area.
    start_app -
    box=$(app_window)
    [ "$(xdotool getwindowgeometry --shell "$box" | sed -n 's/^SCREEN=//p')" = 1 ] \
        || fail "$case: the box is not on screen 1"
    expect_box_k_times "$box" "$k" "$case"
    read -r box_x box_y width height <<< "$(window_geometry "$box")"
    [ "$work_area" = - ] && work_area="0,0,${screen1/x/,}"
    IFS=, read -r work_x work_y work_width work_height <<< "$work_area"
    [ "$box_x $box_y" = "$((work_x + (work_width - width) / 2)) $((work_y + (work_height - height) / 2))" ] \
        || fail "$case: box of $width x $height at ($box_x, $box_y)"
    xdotool windowfocus --sync "$box" key Return
    expect_exit 0
    echo "$case: k $k, the window at ($x, $y), the box $k times as large in the middle"
done 3<<CASES
3840x2400 1024x700  192 -              1 158 209
1024x700  3840x2400 192 -              2 526 558
1024x700  2560x1600 240 600,0,1960,1600 2 600 558
CASES
