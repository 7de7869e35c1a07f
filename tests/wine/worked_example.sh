#!/bin/bash
# The worked example under Wine: the window's place and icon, the chart on
# first show and after resizes, Escape ignored, a clean close.
. "$(dirname "$0")/lib.sh"

data=$(data_file example.txt '; two machines\n3 2 4\n\n2 5 1 ; the second machine\n')
start_app "$data"
window=$(app_window)

[ "$(window_title "$window")" = "Минимизация времени обработки - алгоритм 3" ] \
    || fail "title: $(window_title "$window")"
# The outer window, 866 x 491 at (263, 279), holds the client area and the
# frame Wine draws around it: borders of 4, a caption of 23 pixels.
geometry=$(window_geometry "$window")
[ "$geometry" = "267 302 858 464" ] || fail "client area at $geometry"

# The same picture as the program's own icon, pixel for pixel.
"$WRITE_ICON" "$WORK/icon.png"
expected_icon=$(convert "$WORK/icon.png" -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | tr A-F a-f)
# The property starts with the 32 x 32 image: its width, its height, then
# opaque ARGB pixels.
actual_icon=$(xprop -id "$window" -f _NET_WM_ICON 32x ' $0+' _NET_WM_ICON | tr ',' '\n' |
    sed -n '3,1026s/^ *0xff\([0-9a-f]\{6\}\)$/\1/p')
[ "$actual_icon" = "$expected_icon" ] || fail "the window's 32 x 32 icon is not the program's icon"

expect_chart_at_client_size "$window" "$data" >/dev/null
for size in "600 300" "1200 800" "97 41" "1 1"; do
    xdotool windowsize "$window" $size
    expect_chart "$window" $size "$data"
done

xdotool windowfocus --sync "$window" key Escape
sleep 0.3
kill -0 "$APP_PID" 2>/dev/null || fail "Escape closed the window"

"$XCLOSE" "$window"
expect_exit 0
echo "worked example: placed, icon, chart at every size, Escape ignored, closed with exit code 0"
