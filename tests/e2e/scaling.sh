#!/bin/bash
# Dense screens: with Xft.dpi among the X resources the window, its chart and
# the boxes are k times larger, each pixel a k x k square; at 96 nothing
# changes.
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
box_at_96=
# Each case: Xft.dpi, the k it gives, and the server's colour depth. A depth
# of 16 bits takes the blit that leaves the pixel format to FLTK, whose
# rounding of the colours the comparison lets through.
while read -r dpi k depth <&3; do
    start_x "3840x2400x$depth"
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
    fuzz=0
    [ "$depth" = 24 ] || fuzz=5
    case="$dpi dpi, $depth bits"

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
    for size in "601 301" "1201 799" "97 41"; do
        xdotool windowsize "$window" $size
        expect_chart "$window" $size "$data" "$k" "$fuzz"
    done
    "$XCLOSE" "$window"
    expect_exit 0

    start_app -
    box=$(app_window)
    read -r _ _ width height <<< "$(window_geometry "$box")"
    [ "$dpi" = 96 ] && box_at_96="$width $height"
    read -r width_at_96 height_at_96 <<< "$box_at_96"
    [ "$width $height" = "$((width_at_96 * k)) $((height_at_96 * k))" ] \
        || fail "$case: box of $width x $height, at 96 dpi $box_at_96"
    xdotool windowfocus --sync "$box" key Return
    expect_exit 0
    echo "$case: window, chart, icons and box $k times as large"
done 3<<CASES
96 1 24
192 2 24
288 3 24
192 2 16
CASES
