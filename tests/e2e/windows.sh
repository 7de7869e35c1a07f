# The end-to-end steps of the Windows program under the tests' Wine: its
# session, whose folder follows wine-run in the launcher, keeps a prefix and
# one X server that the tests share one at a time. Needs XWMSTATE,
# HOLD_FILE, CLIPBOARD_TOOL and DROP_FILES in the environment besides.

# What this system has that a scenario may need, as x11.sh lists its own:
# start_command: programs start through Wine's start command, as a shortcut
# starts them. wm_dropfiles: files can be dropped the old way, as the
# message WM_DROPFILES.
CAPABILITIES="start_command wm_dropfiles"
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

# The clipboard as another Windows program sees it: the picture's kinds a
# test takes off it, each a file ImageMagick reads.
PICTURE_KINDS="png dib dibv5"

# clipboard_get png|dib|dibv5|text|html FILE: what the clipboard holds of
# that kind, into FILE: "PNG", CF_DIB or CF_DIBV5 as a BMP file, the
# Unicode text as UTF-8, the fragment of "HTML Format".
clipboard_get() {
    wine "$CLIPBOARD_TOOL" get "$1" "$(winepath -w "$2")" >"$WORK/clipboard.log" 2>&1 \
        || fail "no $1 on the clipboard: $(cat "$WORK/clipboard.log")"
}

# expect_clipboard_formats picture|table: the clipboard comes to hold what
# the program copies, once the key has reached it: a picture as CF_DIB,
# CF_DIBV5 and "PNG", a table as Unicode text and "HTML Format" (Windows
# makes the other formats it lists of those).
expect_clipboard_formats() {
    local wanted format missing=
    case $1 in
        picture) wanted=(CF_DIB CF_DIBV5 PNG) ;;
        table) wanted=(CF_UNICODETEXT "HTML Format") ;;
    esac
    for _ in $(seq 100); do
        wine "$CLIPBOARD_TOOL" formats "$(winepath -w "$WORK/formats.txt")" >"$WORK/clipboard.log" 2>&1 || true
        missing=
        for format in "${wanted[@]}"; do
            grep -qxF "$format" "$WORK/formats.txt" 2>/dev/null || missing="$missing, $format"
        done
        [ -z "$missing" ] && return 0
        sleep 0.1
    done
    fail "the clipboard lacks ${missing#, } for a $1: $(tr '\n' ' ' < "$WORK/formats.txt" 2>/dev/null)"
}

# clipboard_put_text FILE: another program copies the text FILE holds
# (UTF-8), as Unicode text.
clipboard_put_text() {
    wine "$CLIPBOARD_TOOL" put-text "$(winepath -w "$1")" >"$WORK/clipboard.log" 2>&1 \
        || fail "the clipboard took no text: $(cat "$WORK/clipboard.log")"
}


# drop_files_by_message FILE...: the files dropped on the program's window
# as WM_DROPFILES.
drop_files_by_message() {
    local names=() file
    for file in "$@"; do
        names+=("$(winepath -w "$file")")
    done
    wine "$DROP_FILES" Quorindel "${names[@]}" >"$WORK/drop.log" 2>&1 \
        || fail "WM_DROPFILES not sent: $(cat "$WORK/drop.log")"
}
