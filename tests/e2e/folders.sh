#!/bin/bash
# The program finds its data beside itself in a folder whose path has spaces
# and Cyrillic letters, and in one whose path is over 300 characters long
# (Windows' old limit is 260); a folder named like its data file is no data
# file.
. "$(dirname "$0")/lib.sh"

start_x
data=$(data_file example.txt '3 2 4\n2 5 1\n')
start_app "$data" "Мои документы/План цеха 2"
window=$(app_window)
expect_first_chart "$window" "$data"
"$XCLOSE" "$window"
expect_exit 0
echo "folder with spaces and Cyrillic letters: the chart of the data beside the program"

long_folder=long
for part in a b c; do
    long_folder+=/$(printf "%0100d" 0 | tr 0 "$part")
done
start_app "$data" "$long_folder"
window=$(app_window)
expect_first_chart "$window" "$data"
"$XCLOSE" "$window"
expect_exit 0
echo "folder path of $((${#WORK} + ${#long_folder} + 1)) characters: the chart of the data beside the program"

start_app folder
box=$(app_window)
[ "$(window_title "$box")" = "Ошибка в исходных данных" ] || fail "box titled '$(window_title "$box")'"
xdotool windowfocus --sync "$box" key Return
expect_exit 0
echo "folder named Quorindel.txt: the not-found box, exit code 0"
