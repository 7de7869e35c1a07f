#!/bin/bash
# The worked example: chart on first show, after resizes, and a clean close;
# then the same table saved with a byte-order mark draws the same chart.
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file example.txt '; two machines\n3 2 4\n\n2 5 1 ; the second machine\n')
start_app "$data"
window=$(app_window)

xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 window icon"
expect_chart "$window" 858 457 "$data"

for size in "600 300" "1200 800" "97 41"; do
    xdotool windowsize "$window" $size
    expect_chart "$window" $size "$data"
done

# After the resizes, so that names rewritten later would show.
expect_names "$window" "Минимизация времени обработки - алгоритм 3"
"$XCLOSE" "$window"
expect_exit 0
echo "worked example: chart matches at every size, closed with exit code 0"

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
    expect_chart "$window" 858 457 "$data"
    "$XCLOSE" "$window"
    expect_exit 0
    echo "$encoding with a byte-order mark: the worked example's chart"
done
