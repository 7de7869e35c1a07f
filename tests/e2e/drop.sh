#!/bin/bash
# A table dropped on the window: a file from a file manager, or text from
# an editor, read as the data file is; of two files dropped together the
# first. On Windows also the old way, WM_DROPFILES. A folder, a file that is
# no text (a picture), or bad data shows its warning box, and after OK the
# chart is the one there was; while the box is open the window takes no
# drop.
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file example.txt '3 2 4\n2 5 1\n')
start_app "$data"
window=$(app_window)
expect_first_chart "$window" "$data"
read -r _ _ width height <<<"$FORM_CLIENT_AREA"

table=$(data_file "Таблица (1), 'моя'.txt" '5 1 7\n2 3 4\n')
drop_files "$window" "$table"
expect_chart "$window" "$width" "$height" "$table"
echo "a file dropped: its chart"

first=$(data_file first.txt '6 2\n1 1\n')
drop_files "$window" "$first" "$data"
expect_chart "$window" "$width" "$height" "$first"
echo "two files dropped: the first one's chart"

if can wm_dropfiles; then
    message=$(data_file message.txt '2 2 2\n')
    drop_files_by_message "$message" "$data"
    expect_chart "$window" "$width" "$height" "$message"
    echo "two files dropped as WM_DROPFILES: the first one's chart"
fi

text=$(data_file text.txt '9 1 1\n')
drop_text "$window" "$text"
expect_chart "$window" "$width" "$height" "$text"
echo "text dropped: its chart"

mkdir "$WORK/Папка"
"$WRITE_ICON" "$WORK/picture.png"
eleven=$(data_file eleven.txt '1 2 3 4 5 6 7 8 9 10 11\n')
while read -r what how file <&3; do
    "drop_$how" "$window" "$file"
    box=$(other_window "$window")
    expect_names "$box" "Ошибка в исходных данных"
    expect_drop_refused "$window" "$table"
    xdotool windowfocus --sync "$box" key Return
    expect_form_alone "$window"
    expect_chart "$window" "$width" "$height" "$text"
    echo "$what dropped: the warning box, then the chart there was"
done 3<<CASES
a-folder files $WORK/Папка
a-picture files $WORK/picture.png
eleven-parts text $eleven
CASES

"$XCLOSE" "$window"
expect_exit 0
