#!/bin/bash
# The chart's context menu: a right click, the Menu key and Shift+F10 open
# it; Escape closes it, and the chart and the clipboard stay as they were.
# An item clicked does its work.
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file example.txt '3 2 4\n2 5 1\n')
start_app "$data"
window=$(app_window)
expect_first_chart "$window" "$data"
read -r _ _ width height <<<"$FORM_CLIENT_AREA"
other=$(data_file other.txt 'другая программа')
clipboard_put_text "$other"

for how in right-click Menu shift+F10; do
    xdotool windowfocus --sync "$window"
    if [ "$how" = right-click ]; then
        xdotool mousemove --window "$window" 300 200 click 3
    else
        xdotool key "$how"
    fi
    other_window "$window" >/dev/null
    xdotool key Escape
    expect_form_alone "$window"
    expect_chart "$window" "$width" "$height" "$data"
    kill -0 "$APP_PID" 2>/dev/null || fail "$how, then Escape: the program ended"
    echo "$how: the menu, closed with Escape, the chart as it was"
done
clipboard_get text "$WORK/still.txt"
cmp -s "$other" "$WORK/still.txt" || fail "the menu closed with Escape put something on the clipboard"

# The menu opens at the pointer: its first item, Копировать рисунок, lies
# just below and right of it.
xdotool mousemove --window "$window" 300 200 click 3
other_window "$window" >/dev/null
xdotool mousemove --window "$window" 330 210 click 1
expect_form_alone "$window"
expect_copied_picture "$width" "$height" "$data" 1
echo "the first item clicked: the chart's picture on the clipboard"

"$XCLOSE" "$window"
expect_exit 0
