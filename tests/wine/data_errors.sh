#!/bin/bash
# Unusable data under Wine: the warning box comes before any main window,
# Return closes it, the program ends with 0.
. "$(dirname "$0")/lib.sh"

eleven_parts='1 2 3 4 5 6 7 8 9 10 11\n'
eleven_machines=$(printf '1 2\\n%.0s' $(seq 11))
HOLDER_PID=
declare -A box_widths

# hold FILE: another Windows program holds FILE open without sharing it.
hold() {
    wine "$HOLD_FILE" "$(winepath -w "$1")" >"$WORK/holder.log" 2>&1 &
    HOLDER_PID=$!
    for _ in $(seq 600); do
        [ -e "$1.held" ] && return 0
        sleep 0.05
    done
    fail "the file was never held: $(cat "$WORK/holder.log")"
}

release() {
    [ -n "$HOLDER_PID" ] || return 0
    kill "$HOLDER_PID" 2>/dev/null || true
    wait "$HOLDER_PID" 2>/dev/null || true
    HOLDER_PID=
}
trap 'release; cleanup' EXIT

# Each case: a name, and the data file's content ("-": no data file; "held":
# a good one that another program holds).
while IFS='|' read -r name content <&3; do
    case "$content" in
        -) data=- ;;
        held) data=$(data_file "$name.txt" '3 2 4\n') ;;
        *) data=$(data_file "$name.txt" "$content") ;;
    esac
    program=$(place_app "$data")
    [ "$content" = held ] && hold "$(dirname "$program")/Quorindel.txt"
    run_app "$program"
    box=$(app_window)
    title=$(window_title "$box")
    [ "$title" = "Ошибка в исходных данных" ] || fail "$name: box titled '$title'"
    read -r _ _ "box_widths[$name]" _ <<<"$(window_geometry "$box")"
    xdotool windowfocus --sync "$box" key Return
    expect_exit 0
    release
    echo "$name: warning box shown alone, closed with Return, exit code 0"
done 3<<CASES
missing|-
eleven-parts|$eleven_parts
eleven-machines|$eleven_machines
negative-time|3 -2 4\n
held-by-another-program|held
CASES

# A box is as wide as its text: the no-access box is not the not-found one.
[ "${box_widths[held-by-another-program]}" != "${box_widths[missing]}" ] \
    || fail "held: a box as wide as the not-found box, ${box_widths[missing]} pixels"
echo "held-by-another-program: a box of its own, ${box_widths[held-by-another-program]} pixels wide," \
     "not-found's ${box_widths[missing]}"
