#!/bin/bash
# Without an X display the program says so in one line and ends.
# Needs: x_display
. "$(dirname "$0")/lib.sh"

data=$(data_file example.txt '3 2 4\n')
code=0
(unset DISPLAY; start_app "$data"; wait "$APP_PID") 2>"$WORK/stderr" || code=$?
[ "$code" -eq 1 ] || fail "exit code $code"
[ "$(wc -l < "$WORK/stderr")" -eq 1 ] || fail "stderr: $(cat "$WORK/stderr")"
grep -q "cannot open the X display" "$WORK/stderr" || fail "stderr: $(cat "$WORK/stderr")"
echo "no display: $(cat "$WORK/stderr")"
