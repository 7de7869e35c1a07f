#!/bin/bash
# Copying out for a report: Ctrl+C puts the chart on the clipboard as the
# window shows it, at its size then, with a density of 96 dots per inch (192
# on a screen of twice the density, where each pixel is a 2 x 2 square);
# Ctrl+Shift+C the schedule, as tab-separated text and as an HTML table.
# What another program takes off the clipboard is the chart pixel for
# pixel and every operation.
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file example.txt '3 2 4\n2 5 1\n')
start_app "$data"
window=$(app_window)
expect_first_chart "$window" "$data"

# Another program's text on the clipboard, so that what the program copies
# next is told from what it copied before.
data_file other.txt 'другая программа' >/dev/null

# copy_picture WINDOW WIDTH HEIGHT K: Ctrl+C, and each kind of picture the
# clipboard then gives is the chart at that size.
copy_picture() {
    clipboard_put_text "$WORK/other.txt"
    xdotool windowfocus --sync "$1" key ctrl+c
    expect_copied_picture "$2" "$3" "$data" "$4"
    echo "Ctrl+C at $2x$3, k $4: $PICTURE_KINDS of the chart, $((96 * $4)) dpi"
}

read -r _ _ width height <<<"$FORM_CLIENT_AREA"
copy_picture "$window" "$width" "$height" 1
xdotool windowsize "$window" 601 301
expect_chart "$window" 601 301 "$data"
copy_picture "$window" 601 301 1

clipboard_put_text "$WORK/other.txt"
xdotool windowfocus --sync "$window" key ctrl+shift+c
expect_clipboard_formats table
clipboard_get text "$WORK/copied.txt"
expected_text=$'Станок\tДеталь\tНачало\tОкончание\n1\t2\t0\t2\n1\t1\t2\t5\n1\t3\t5\t9\n2\t2\t2\t7\n2\t1\t7\t9\n2\t3\t9\t10'
[ "$(tr -d '\r' < "$WORK/copied.txt")" = "$expected_text" ] \
    || fail "the schedule copied as text: $(cat -A "$WORK/copied.txt")"
clipboard_get html "$WORK/copied.html"
while IFS=$'\t' read -r machine part start finish; do
    row="<tr><td>$machine</td><td>$part</td><td>$start</td><td>$finish</td></tr>"
    [ "$machine" = Станок ] && row="<tr><th>$machine</th><th>$part</th><th>$start</th><th>$finish</th></tr>"
    grep -qF "$row" "$WORK/copied.html" || fail "the HTML table lacks $row: $(cat "$WORK/copied.html")"
done <<<"$expected_text"
echo "Ctrl+Shift+C: the header and the 6 operations as text and as an HTML table"
expect_chart "$window" 601 301 "$data"
"$XCLOSE" "$window"
expect_exit 0

# Twice the density, on a screen large enough for the window at k = 2: the
# pixels shown, each a 2 x 2 square.
if can xft_dpi; then
    start_x 2400x1600x24
    echo "Xft.dpi: 192" | xrdb -nocpp -global -merge
    start_app "$data"
    window=$(app_window)
    expect_chart "$window" $((858 * 2)) $((457 * 2)) "$data" 2
    copy_picture "$window" $((858 * 2)) $((457 * 2)) 2
    xdotool windowsize "$window" 601 301
    expect_chart "$window" 601 301 "$data" 2
    copy_picture "$window" 601 301 2
    "$XCLOSE" "$window"
    expect_exit 0
fi
