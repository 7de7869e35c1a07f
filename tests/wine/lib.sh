# Shared steps of the Windows build's end-to-end tests: the X11 tests' helpers,
# with the program run under the tests' Wine on the X server its session
# started. Needs WINE_DIR, PROGRAM (the .exe), CHARTDUMP, XCLOSE and XWMSTATE
# in the environment (CTest passes them).
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
[ -n "${DISPLAY:-}" ] || fail "the Wine session has no X server"
# The first window of a fresh prefix can take Wine several seconds.
WINDOW_WAIT=60

# start_app DATA-FILE|-|folder [FOLDER [WINE-START-OPTION]]: runs the program
# from FOLDER (a name under the work folder, "app" by default) beside a copy
# of DATA-FILE ("-" leaves it out, "folder" puts a folder in its place). With
# a third argument, an option such as /max or none, the program is started
# through Wine's start command, as a shortcut would start it.
start_app() {
    local folder="$WORK/${2:-app}"
    mkdir -p "$folder"
    cp "$PROGRAM" "$folder/Quorindel.exe"
    rm -rf "$folder/Quorindel.txt"
    case "$1" in
        -) ;;
        folder) mkdir "$folder/Quorindel.txt" ;;
        *) cp "$1" "$folder/Quorindel.txt" ;;
    esac
    if [ -n "${3+set}" ]; then
        # shellcheck disable=SC2086 # no option at all when it is empty
        (cd / && exec wine start /wait ${3} /unix "$folder/Quorindel.exe") &
    else
        (cd / && exec wine "$folder/Quorindel.exe") &
    fi
    APP_PID=$!
}

# Windows of the program started through start.exe belong to another process.
started_window() {
    local found=
    for _ in $(seq $((WINDOW_WAIT * 20))); do
        found=$(xdotool search --onlyvisible --classname quorindel.exe 2>/dev/null || true)
        [ -n "$found" ] && break
        sleep 0.05
    done
    [ -n "$found" ] || fail "no window of the program appeared"
    [ "$(echo "$found" | wc -l)" -eq 1 ] || fail "expected one window, found: $found"
    echo "$found"
}

# What a window manager would do on mapping it; without it Wine waits two
# seconds for one whenever the window is hidden.
managed() { # WINDOW
    "$XWMSTATE" "$1"
    echo "$1"
}

# The size of the window's client area: Wine leaves the frame to the window
# manager, so the X window is the client area.
client_size() { # WINDOW
    xwininfo -id "$1" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w, h}'
}

# The window's client area equals the headless chart at its own size.
expect_chart_at_client_size() { # WINDOW DATA-FILE
    local size
    size=$(client_size "$1")
    # shellcheck disable=SC2086 # two numbers
    expect_chart "$1" $size "$2"
    echo "$size"
}
