# A private X server for the tests and the benchmarks, sourced by sh and
# bash scripts alike: the server stays their child, so that they can end it
# and wait for it.
#
# start_xvfb FOLDER SCREEN... [-- XVFB-OPTION...]: starts Xvfb on a free
# display with the screens given, WIDTHxHEIGHTxDEPTH each (screen 0, 1, ...
# in order), and the options after --. XVFB_LAUNCHER, if set, holds words
# put before Xvfb that keep its process id (unshare does). Waits at most
# XVFB_WAIT seconds (10) for it; then sets XVFB_PID, exports DISPLAY, and
# leaves the display's number in FOLDER/display and the server's output in
# FOLDER/xvfb.log. Returns 1, telling why, if it did not start.
#
# -noreset: a server that resets when its last client leaves refuses the
# next one meanwhile, and forgets the resources xrdb gave it.
start_xvfb() {
    local folder=$1 count screen=0 options= argument
    shift
    count=$#
    # The arguments rotated into Xvfb's own, one at a time.
    while [ "$count" -gt 0 ]; do
        argument=$1
        shift
        count=$((count - 1))
        if [ -n "$options" ]; then
            set -- "$@" "$argument"
        elif [ "$argument" = -- ]; then
            options=yes
        else
            set -- "$@" -screen "$screen" "$argument"
            screen=$((screen + 1))
        fi
    done
    rm -f "$folder/display"
    # shellcheck disable=SC2086  # the launcher's words
    ${XVFB_LAUNCHER:-} Xvfb -displayfd 5 -nolisten tcp -noreset "$@" \
        5>"$folder/display" >"$folder/xvfb.log" 2>&1 </dev/null &
    XVFB_PID=$!
    local tries=$((${XVFB_WAIT:-10} * 20))
    while [ ! -s "$folder/display" ] && [ "$tries" -gt 0 ] && kill -0 "$XVFB_PID" 2>/dev/null; do
        sleep 0.05
        tries=$((tries - 1))
    done
    if [ ! -s "$folder/display" ]; then
        echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
        kill "$XVFB_PID" 2>/dev/null || true
        return 1
    fi
    DISPLAY=":$(head -n1 "$folder/display")"
    export DISPLAY
}

# stop_xvfb: ends the server start_xvfb started, and waits for it.
stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}
