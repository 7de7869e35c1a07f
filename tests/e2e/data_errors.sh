#!/bin/bash
# Unusable data: a warning box, Return closes it, the program ends with 0
# and never shows its chart.
. "$(dirname "$0")/lib.sh"

start_x
eleven_parts='1 2 3 4 5 6 7 8 9 10 11\n'
eleven_machines=$(printf '1 2\\n%.0s' $(seq 11))
# Root reads any file: the program runs as nobody where its data file has no
# permissions, so nobody must be let into the work folder.
chmod 755 "$WORK"
unreadable=$(data_file unreadable.txt '3 2 4\n')
declare -A box_widths

# Each case: a name, and what stands where the data file belongs: a file's
# content, or one of start_app's other sources.
while IFS='|' read -r name content <&3; do
    case "$content" in
        -|fifo|link:*) data=$content ;;
        unreadable) data=unreadable:$unreadable ;;
        *) data=$(data_file "$name.txt" "$content") ;;
    esac
    APP_LAUNCHER=()
    [ "$content" = unreadable ] && APP_LAUNCHER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    start_app "$data"
    box=$(app_window)
    expect_names "$box" "Ошибка в исходных данных"
    expect_dialog "$box"
    read -r _ _ "box_widths[$name]" _ <<<"$(window_geometry "$box")"
    xdotool windowfocus --sync "$box" key Return
    expect_exit 0
    echo "$name: warning box shown as a dialog, closed with Return, exit code 0"
done 3<<EOF
missing|-
folder|link:/
fifo-without-writer|fifo
link-to-dev-zero|link:/dev/zero
eleven-parts|$eleven_parts
eleven-machines|$eleven_machines
negative-time|3 -2 4\n
no-access|unreadable
EOF

# A box is as wide as its text: the no-access box is not the not-found one.
[ "${box_widths[no-access]}" != "${box_widths[missing]}" ] \
    || fail "no access: a box as wide as the not-found box, ${box_widths[missing]} pixels"
echo "no-access: a box of its own, ${box_widths[no-access]} pixels wide, not-found's ${box_widths[missing]}"
