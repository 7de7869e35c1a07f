# Shared steps of the Windows build's end-to-end tests: the X11 tests' helpers,
# with the program run under the tests' Wine on the X server its session
# started. Needs WINE_DIR, PROGRAM (the .exe), CHARTDUMP, XCLOSE and XWMSTATE
# in the environment (CTest passes them).
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
[ -n "${DISPLAY:-}" ] || fail "the Wine session has no X server"
# The first window of a fresh prefix can take Wine several seconds.
WINDOW_WAIT=60
APP_LAUNCHER=(wine)

# A program started through Wine's start command, as a shortcut starts it,
# runs in a process of its own; the tests run one program at a time on the
# server, so its class finds it however it was started.
app_windows() { visible_windows --classname quorindel.exe; }

# The only window, marked as a window manager marks what it maps; without
# that Wine waits two seconds for one whenever the window is hidden.
app_window() {
    local window
    window=$(only_window app_windows)
    "$XWMSTATE" "$window"
    echo "$window"
}

# The window's client area equals the headless chart at its own size (Wine
# leaves the frame to the window manager: the X window is the client area).
# Prints that size.
expect_chart_at_client_size() { # WINDOW DATA-FILE
    local width height
    read -r _ _ width height <<<"$(window_geometry "$1")"
    expect_chart "$1" "$width" "$height" "$2"
    echo "$width $height"
}
