# The end-to-end steps of the Windows program under the tests' Wine: its
# session, whose folder follows wine-run in the launcher, keeps a prefix and
# one X server that the tests share one at a time. Needs XWMSTATE and
# HOLD_FILE in the environment besides.

# What this system has that a scenario may need, as x11.sh lists its own:
# start_command: programs start through Wine's start command, as a shortcut
# starts them.
CAPABILITIES="start_command"
# The first window of a fresh prefix can take Wine several seconds.
WINDOW_WAIT=60
# The form's client area where it first shows, "X Y WIDTH HEIGHT": the outer
# window, 866 x 491 at (263, 279), holds it and the frame Wine draws around
# it, borders of 4 and a caption of 23 pixels.
FORM_CLIENT_AREA="267 302 858 464"

WINE_DIR=${LAUNCHER_WORDS[1]}
. "$(dirname "${BASH_SOURCE[0]}")/../wine/env.sh"
[ -n "${DISPLAY:-}" ] || fail "the Wine session has no X server"

# start_x: the session's X server; a test cannot have one of its own.
start_x() {
    [ $# -eq 0 ] || fail "start_x $*: the Wine session has one X server, of its own screen"
}

# A program started through Wine's start command, as a shortcut starts it,
# runs in a process of its own; the tests run one program at a time on the
# server, so its class finds it however it was started.
app_windows() { visible_windows --classname "${APP_NAME,,}"; }

# The only window, marked as a window manager marks what it maps; without
# that Wine waits two seconds for one whenever the window is hidden.
app_window() {
    local window
    window=$(only_window app_windows)
    "$XWMSTATE" "$window"
    echo "$window"
}

# refuse_access DATA-FILE: another Windows program holds DATA-FILE open
# without sharing it until the test ends.
refuse_access() {
    wine "$HOLD_FILE" "$(winepath -w "$1")" >"$WORK/holder.log" 2>&1 &
    HELPER_PIDS+=($!)
    for _ in $(seq 600); do
        [ -e "$1.held" ] && return 0
        sleep 0.05
    done
    fail "the file was never held: $(cat "$WORK/holder.log")"
}
