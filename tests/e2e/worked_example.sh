#!/bin/bash
# The worked example: the window's place, names and icon, the chart on first
# show and after resizes, Escape ignored, a clean close; then the same table
# saved as Windows editors save it draws the same chart.
# Again without MIT-SHM
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file example.txt '; two machines\n3 2 4\n\n2 5 1 ; the second machine\n')
start_app "$data"
window=$(app_window)

# The same picture as the program's own icon, pixel for pixel. The property
# starts with the 32 x 32 image: its width, its height, then opaque ARGB
# pixels.
"$WRITE_ICON" "$WORK/icon.png"
expected_icon=$(printf '20\n20\n'; convert "$WORK/icon.png" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | tr A-F a-f)
actual_icon=$(xprop -id "$window" -f _NET_WM_ICON 32x ' $0+' _NET_WM_ICON | tr ',' '\n' |
    sed -n -e '1,2s/^.*0x\([0-9a-f]*\)$/\1/p' -e '3,1026s/^ *0xff\([0-9a-f]\{6\}\)$/\1/p')
[ "$actual_icon" = "$expected_icon" ] || fail "the window's first icon is not the program's 32 x 32 icon"

expect_first_chart "$window" "$data"
for size in "600 300" "1200 800" "97 41" "1 1"; do
    xdotool windowsize "$window" $size
    expect_chart "$window" $size "$data"
done

# After the resizes, so that names rewritten later would show.
expect_names "$window" "Минимизация времени обработки - алгоритм 3"

xdotool windowfocus --sync "$window" key Escape
sleep 0.3
kill -0 "$APP_PID" 2>/dev/null || fail "Escape closed the window"

"$XCLOSE" "$window"
expect_exit 0
echo "worked example: placed, named, its icon, chart at every size, Escape ignored, closed with exit code 0"

# As Windows editors save it: UTF-8 with a mark, and "Unicode" (UTF-16) in
# either byte order. The mark stands right before the first number.
windows=$(data_file windows.txt '3 2 4\r\n\r\n2 5 1 ; второй станок\r\n')
"$CHARTDUMP" 858 457 "$WORK/plain.ppm" < "$data" || fail "chartdump failed"
for encoding in UTF-8 UTF-16LE UTF-16BE; do
    saved="$WORK/$encoding.txt"
    { printf '\xef\xbb\xbf'; cat "$windows"; } | iconv -f UTF-8 -t "$encoding" > "$saved"
    "$CHARTDUMP" 858 457 "$WORK/saved.ppm" < "$saved" || fail "$encoding: chartdump failed"
    cmp -s "$WORK/plain.ppm" "$WORK/saved.ppm" || fail "$encoding: chartdump draws another chart"
    start_app "$saved"
    window=$(app_window)
    expect_first_chart "$window" "$data"
    "$XCLOSE" "$window"
    expect_exit 0
    echo "$encoding with a byte-order mark: the worked example's chart"
done
