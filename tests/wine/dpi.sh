#!/bin/bash
# Dense screens under Wine: at each density the window's client area and its
# place are k times those at 96 dpi (the place moved into the work area where
# the window does not fit there), the chart in it is the headless one
# with each pixel a k x k square, also after resizes to sizes that are no
# multiple of k; what Ctrl+C copies is those pixels, of 96 x k dots per
# inch; the icon has a 64 x 64 picture at 192 dpi, and the boxes, which
# Windows draws itself, grow with the density.
. "$(dirname "$0")/lib.sh"

set_dpi() { # DPI
    set_dword 'HKCU\Control Panel\Desktop' LogPixels "$1" || fail "LogPixels $1 not set"
}
# The prefix is every Wine test's: back to 96 whatever happens here.
trap 'set_dpi 96; cleanup' EXIT

# The window's outer bounds as the Windows program sees them, in pixels of
# the screen: "LEFT TOP RIGHT BOTTOM".
outer_bounds() {
    wine "$WINDOW_RECT" Quorindel "$(winepath -w "$WORK/bounds.txt")" >"$WORK/bounds.log" 2>&1 \
        || fail "no bounds of the window: $(cat "$WORK/bounds.log")"
    tr -d '\r' < "$WORK/bounds.txt"
}

# The RGB pixels of the window's opaque W x H icon as hexadecimal numbers,
# one a line, or nothing.
icon_pixels() { # WINDOW W H
    xprop -id "$1" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr ',' '\n' |
        awk -v want_w="$2" -v want_h="$3" '
            {v[NR] = $1 + 0}
            END {
                at = 1
                while (at < NR) {
                    w = v[at]; h = v[at + 1]
                    if (w == want_w && h == want_h)
                        for (i = 0; i < w * h; i++)
                            if (v[at + 2 + i] >= 4278190080)  # alpha 0xff
                                printf "%06x\n", v[at + 2 + i] - 4278190080
                            else
                                print "transparent"
                    at += 2 + w * h
                }
            }'
}

# The program's own 32 x 32 picture with each pixel doubled, as icon_pixels
# prints it.
"$WRITE_ICON" "$WORK/icon.png"
doubled_icon=$(convert "$WORK/icon.png" -sample 200% -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | tr A-F a-f)
[ "$(wc -l <<<"$doubled_icon")" -eq 4096 ] || fail "the program's icon is no 32 x 32 picture"

data=$(data_file example.txt '; two machines\n3 2 4\n\n2 5 1 ; the second machine\n')
# Another program's text on the clipboard, before each copy.
other=$(data_file other.txt 'другая программа')
client_at_96=
declare -A box_sizes
# The session's screen is 3840 x 2400, its work area ends above a panel at
# 2200.
work_bottom=2200
# Each case: the density, the k it gives, and whether the window fits k
# times its place or must move up from there to lie within the work area.
while read -r dpi k place <&3; do
    set_dpi "$dpi"
    start_app "$data"
    window=$(app_window)
    read -r _ _ width height <<<"$(window_geometry "$window")"
    [ -n "$client_at_96" ] || client_at_96="$width $height"
    read -r width_at_96 height_at_96 <<<"$client_at_96"
    [ "$width $height" = "$((width_at_96 * k)) $((height_at_96 * k))" ] \
        || fail "$dpi dpi: client area $width x $height, at 96 dpi $client_at_96"
    read -r left top _ bottom <<<"$(outer_bounds)"
    [ "$left" = "$((263 * k))" ] || fail "$dpi dpi: the window's left edge at $left"
    if [ "$place" = fits ]; then
        [ "$top" = "$((279 * k))" ] || fail "$dpi dpi: the window's top at $top"
    else
        [ "$bottom" = "$work_bottom" ] || fail "$dpi dpi: the window's bottom at $bottom"
    fi
    if [ "$dpi" = 192 ]; then
        [ "$(icon_pixels "$window" 64 64)" = "$doubled_icon" ] \
            || fail "192 dpi: no 64 x 64 icon, the 32 x 32 one doubled"
    fi
    expect_chart "$window" "$width" "$height" "$data" "$k"
    expect_chart_after_resizes "$window" "$data" "$k"
    read -r _ _ width height <<<"$(window_geometry "$window")"
    clipboard_put_text "$other"
    xdotool windowfocus --sync "$window" key ctrl+c
    expect_copied_picture "$width" "$height" "$data" "$k"
    "$XCLOSE" "$window"
    expect_exit 0

    start_app -
    box=$(app_window)
    read -r _ _ box_width box_height <<<"$(window_geometry "$box")"
    box_sizes[$dpi]="$box_width $box_height"
    xdotool windowfocus --sync "$box" key Return
    expect_exit 0
    echo "$dpi dpi: k $k; window of $width x $height at $left, $top ($place); chart at every size;" \
         "box of ${box_sizes[$dpi]}"
done 3<<CASES
96  1 fits
144 2 fits
192 2 fits
288 3 moves
CASES

read -r width_96 height_96 <<<"${box_sizes[96]}"
read -r width_192 height_192 <<<"${box_sizes[192]}"
[ "$width_192" -gt "$width_96" ] && [ "$height_192" -gt "$height_96" ] \
    || fail "the box at 192 dpi, ${box_sizes[192]}, is no larger than at 96, ${box_sizes[96]}"
