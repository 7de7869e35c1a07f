#!/bin/bash
# Pasting a table another program copied: Ctrl+V, or the context menu's
# item chosen by the keyboard, reads it as the data file is read. Good data
# replaces the chart, pixel for pixel; bad data, or text without a number,
# shows its warning box, and after OK the chart is the one there was. The
# data file beside the program is left as it was.
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file example.txt '3 2 4\n2 5 1\n')
program=$(place_app "$data")
run_app "$program"
window=$(app_window)
expect_first_chart "$window" "$data"
read -r _ _ width height <<<"$FORM_CLIENT_AREA"

# Cells as a spreadsheet copies them: tabs between, Windows' line ends.
cells=$(data_file cells.txt '5\t1\t7\r\n2\t3\t4\r\n')
clipboard_put_text "$cells"
xdotool windowfocus --sync "$window" key ctrl+v
expect_chart "$window" "$width" "$height" "$cells"
echo "Ctrl+V: the chart of the cells pasted"

while IFS='|' read -r name content <&3; do
    clipboard_put_text "$(data_file "$name.txt" "$content")"
    xdotool windowfocus --sync "$window" key ctrl+v
    box=$(other_window "$window")
    expect_names "$box" "Ошибка в исходных данных"
    xdotool windowfocus --sync "$box" key Return
    expect_form_alone "$window"
    expect_chart "$window" "$width" "$height" "$cells"
    echo "$name pasted: the warning box, then the chart there was"
done 3<<CASES
eleven-parts|1 2 3 4 5 6 7 8 9 10 11\n
header-row|Машина\tДеталь\tВремя\n
CASES

# Shift+F10 opens the menu; its third item pastes.
table=$(data_file table.txt '4 4 1\n')
clipboard_put_text "$table"
xdotool windowfocus --sync "$window" key shift+F10
other_window "$window" >/dev/null
xdotool key Down Down Down Return
expect_form_alone "$window"
expect_chart "$window" "$width" "$height" "$table"
echo "the menu's third item, by the keyboard: the chart of the table pasted"

cmp -s "$data" "$(dirname "$program")/Quorindel.txt" || fail "the data file was changed"
"$XCLOSE" "$window"
expect_exit 0
