#!/bin/bash
# The exception box of a running program: a dialog owned by the main window,
# named with the application title; the program goes on after it.
. "$(dirname "$0")/lib.sh"

start_x
run_app "$EXCEPTION_PROBE"
form=$(app_window)
xdotool windowsize "$form" 400 250

box=
for _ in $(seq 200); do
    box=$(app_windows | grep -vx "$form" || true)
    [ -n "$box" ] && break
    sleep 0.05
done
[ -n "$box" ] || fail "no exception box appeared"
expect_names "$box" "Алгоритм 3"
expect_dialog "$box"
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ "$((owner))" = "$((form))" ] || fail "the box is transient for '$owner', not the form $form"

xdotool windowfocus --sync "$box" key Return
"$XCLOSE" "$form"
expect_exit 0
echo "exception box: a dialog transient for the form, named with the title; exit code 0"
