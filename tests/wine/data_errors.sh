#!/bin/bash
# Unusable data under Wine: the warning box comes before any main window,
# Return closes it, the program ends with 0.
. "$(dirname "$0")/lib.sh"

eleven_parts='1 2 3 4 5 6 7 8 9 10 11\n'
eleven_machines=$(printf '1 2\\n%.0s' $(seq 11))

# Each case: a name, and the data file's content ("-": no data file).
while IFS='|' read -r name content <&3; do
    if [ "$content" = - ]; then data=-; else data=$(data_file "$name.txt" "$content"); fi
    start_app "$data"
    box=$(app_window)
    title=$(window_title "$box")
    [ "$title" = "Ошибка в исходных данных" ] || fail "$name: box titled '$title'"
    xdotool windowfocus --sync "$box" key Return
    expect_exit 0
    echo "$name: warning box shown alone, closed with Return, exit code 0"
done 3<<CASES
missing|-
eleven-parts|$eleven_parts
eleven-machines|$eleven_machines
negative-time|3 -2 4\n
CASES
