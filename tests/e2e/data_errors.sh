#!/bin/bash
# Unusable data: a warning box before any main window, shown as a dialog;
# Return closes it, the program ends with 0 and never shows its chart.
. "$(dirname "$0")/lib.sh"

start_x
eleven_parts='1 2 3 4 5 6 7 8 9 10 11\n'
eleven_machines=$(printf '1 2\\n%.0s' $(seq 11))
declare -A box_widths

# Each case: a name, and what stands where the data file belongs: a file's
# content, one of place_app's other sources, or "refused": a good file that
# the program is refused, as the system refuses it (refuse_access).
while IFS='|' read -r name content <&3; do
    case "$content" in
        -|fifo|link:*) data=$content ;;
        refused) data=$(data_file "$name.txt" '3 2 4\n') ;;
        *) data=$(data_file "$name.txt" "$content") ;;
    esac
    APP_LAUNCHER=()
    program=$(place_app "$data")
    [ "$content" = refused ] && refuse_access "$(dirname "$program")/Quorindel.txt"
    run_app "$program"
    box=$(app_window)
    expect_names "$box" "Ошибка в исходных данных"
    can dialog_types && expect_dialog "$box"
    read -r _ _ "box_widths[$name]" _ <<<"$(window_geometry "$box")"
    xdotool windowfocus --sync "$box" key Return
    expect_exit 0
    echo "$name: warning box shown alone, closed with Return, exit code 0"
done 3<<CASES
missing|-
folder|link:/
fifo-without-writer|fifo
link-to-dev-zero|link:/dev/zero
eleven-parts|$eleven_parts
eleven-machines|$eleven_machines
negative-time|3 -2 4\n
no-access|refused
CASES

# A box is as wide as its text: the no-access box is not the not-found one.
[ "${box_widths[no-access]}" != "${box_widths[missing]}" ] \
    || fail "no access: a box as wide as the not-found box, ${box_widths[missing]} pixels"
echo "no-access: a box of its own, ${box_widths[no-access]} pixels wide, not-found's ${box_widths[missing]}"
