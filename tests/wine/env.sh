# The environment of every Wine command of the tests, for WINE_DIR: a prefix
# of our own, no installer prompts, no menu entries on the host for Windows'
# shortcuts, no debug output, names in UTF-8 (Wine cannot open a program
# under a Cyrillic path otherwise), and the shared X server once the session
# has started it.
export WINEPREFIX="$WINE_DIR/prefix"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
export LC_ALL=C.UTF-8
if [ -s "$WINE_DIR/display" ]; then
    DISPLAY=":$(head -n1 "$WINE_DIR/display")"
    export DISPLAY
fi

# set_dword KEY NAME VALUE: a DWORD in the prefix's registry. Wine now and
# then fails to start reg.exe at all ("ShellExecuteEx failed: Internal
# error"); that says nothing of the program, so it is tried again before
# the caller gives up.
set_dword() {
    reg_log=$(mktemp)
    for attempt in 1 2 3; do
        if wine reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f >"$reg_log" 2>&1; then
            rm -f "$reg_log"
            return 0
        fi
        echo "$2 not set to $3 on attempt $attempt: $(tr -d '\r' <"$reg_log")" >&2
        sleep 1
    done
    rm -f "$reg_log"
    return 1
}
