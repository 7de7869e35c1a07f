#!/bin/bash
# Dense screens: with Xft.dpi among the X resources the window, its chart and
# the boxes are k times larger, each pixel a k x k square; at 96 nothing
# changes. k stays small enough for the window to fit the screen's work area.
# Needs: own_x_server xft_dpi
# Again without MIT-SHM
. "$(dirname "$0")/lib.sh"

# The sizes of the window's icons, "32x32" or "32x32 64x64"; fails unless a
# 64 x 64 icon is the 32 x 32 one with each pixel doubled.
icon_sizes() {
    xprop -id "$1" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr ',' '\n' | awk '
        {v[NR] = $1 + 0}
        END {
            at = 1
            while (at < NR) {
                w = v[at]; h = v[at + 1]
                sizes = sizes (sizes ? " " : "") w "x" h
                start[w] = at + 2
                at += 2 + w * h
            }
            if (64 in start)
                for (y = 0; y < 64; y++)
                    for (x = 0; x < 64; x++)
                        if (v[start[64] + y * 64 + x] != \
                            v[start[32] + int(y / 2) * 32 + int(x / 2)])
                            sizes = sizes " (not doubled at " x "," y ")"
            print sizes
        }'
}

data=$(data_file example.txt '; two machines\n3 2 4\n\n2 5 1 ; the second machine\n')
# Each case: the screen and its colour depth; Xft.dpi among the display's
# resources and among the screen's own ("-": none); the work area a window
# manager would set ("-": the whole screen); the k that must result, three
# times the window being 2598 x 1473 and twice 1732 x 982. A depth
# of 16 bits takes the blit that leaves the pixel format to FLTK, whose
# rounding of the colours the comparison lets through.
while read -r screen depth display_dpi screen_dpi work_area k <&3; do
    start_x "${screen}x$depth"
    echo "Xft.dpi: $display_dpi" | xrdb -nocpp -global -merge
    [ "$screen_dpi" = - ] || echo "Xft.dpi: $screen_dpi" | xrdb -nocpp -screen -merge
    [ "$work_area" = - ] \
        || xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, ${work_area/x/, }"
    fuzz=0
    [ "$depth" = 24 ] || fuzz=5
    case="$screen at $depth bits, $display_dpi dpi, on the screen $screen_dpi, work area $work_area"

    start_app "$data"
    window=$(app_window)
    geometry=$(window_geometry "$window")
    [ "$geometry" = "$((263 * k)) $((279 * k)) $((858 * k)) $((457 * k))" ] \
        || fail "$case: window at $geometry"
    expected_icons="32x32"
    [ "$k" -gt 1 ] && expected_icons="32x32 64x64"
    [ "$(icon_sizes "$window")" = "$expected_icons" ] \
        || fail "$case: icons $(icon_sizes "$window")"
    expect_chart "$window" $((858 * k)) $((457 * k)) "$data" "$k" "$fuzz"
    expect_chart_after_resizes "$window" "$data" "$k" "$fuzz"
    "$XCLOSE" "$window"
    expect_exit 0

    start_app -
    box=$(app_window)
    expect_box_k_times "$box" "$k" "$case"
    xdotool windowfocus --sync "$box" key Return
    expect_exit 0
    echo "$case: window, chart, icons and box $k times as large"
done 3<<CASES
3840x2400 24 96     -   -        1
3840x2400 24 192    -   -        2
3840x2400 24 288    -   -        3
3840x2400 16 192    -   -        2
3840x2400 24 1.92e2 -   -        2
3840x2400 24 96     192 -        2
1600x1000 24 288    -   -        1
2560x1600 24 240    -   -        2
2560x1600 24 240    -   2560x960 1
CASES
