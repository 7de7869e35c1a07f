# The end-to-end steps of the X11 program, run here or under an emulator:
# each test starts an X server of its own.

# What this system has that a scenario may need ("# Needs:" in it, or can):
# own_x_server: a test starts servers of any screen and depth and sets
# their resources. dialog_types: a box the program shows before its main
# window is marked as a dialog for the window manager (Windows has no such
# mark: there it is a top-level window of its own). x_display: the program
# opens the X display itself, so it can miss one. xft_dpi: the program
# scales by Xft.dpi (on Windows by the system's own setting). mit_shm: its
# pictures reach the server by MIT-SHM (under Wine by way of Wine).
# file_trace: a trace of its file calls sees its own alone (Wine writes to
# its prefix as the program runs). fontconfig: its texts take the fonts
# fontconfig finds (Wine brings fonts of its own). clipboard_manager: a
# test runs a clipboard manager of its own on its server (Wine keeps the
# clipboard itself).
CAPABILITIES="own_x_server dialog_types x_display xft_dpi mit_shm file_trace fontconfig clipboard_manager"
# address_limit: a limit on the address space of the started process holds
# the program, where it runs without an emulator.
[ -n "${PROGRAM_LAUNCHER:-}" ] || CAPABILITIES="$CAPABILITIES address_limit"
# How many seconds a window of the program may take to appear.
WINDOW_WAIT=10
# The form's client area where it first shows: "X Y WIDTH HEIGHT".
FORM_CLIENT_AREA="263 279 858 457"

. "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
# start_x [WIDTHxHEIGHTxDEPTH...]: starts Xvfb on a free display, with these
# screens or one of 1600x1200x24, in place of one started before, and points
# DISPLAY at it. With E2E_MIT_SHM=off in the environment the server has no
# MIT-SHM, so that the program's pictures take the X connection.
start_x() {
    stop_xvfb
    local extensions=()
    [ "${E2E_MIT_SHM:-on}" = off ] && extensions=(-extension MIT-SHM)
    start_xvfb "$WORK" "${@:-1600x1200x24}" -- "${extensions[@]}" || fail "no X server"
}

# The program's visible windows.
app_windows() { visible_windows --pid "$APP_PID"; }

# The only visible window of the program.
app_window() { only_window app_windows; }

# refuse_access DATA-FILE: the program started next is refused DATA-FILE,
# which is no one's to read. Root reads any file: as root it runs without
# the capabilities that let it, for good, so that it needs no other user,
# who might not reach the program in a private folder.
refuse_access() {
    chmod 000 "$1"
    if [ "$(id -u)" -eq 0 ]; then
        local caps=-dac_override,-dac_read_search
        APP_LAUNCHER=(setpriv "--inh-caps=$caps" "--bounding-set=$caps" "${APP_LAUNCHER[@]}")
    fi
}

# The clipboard as other programs see it: the picture's kinds a test takes
# off it, each a file ImageMagick reads.
PICTURE_KINDS="png"

# clipboard_get png|text|html FILE: what the clipboard holds of that kind,
# into FILE: the PNG, the text (UTF-8) or the HTML.
clipboard_get() {
    local target
    case $1 in
        png) target=image/png ;;
        text) target=UTF8_STRING ;;
        html) target=text/html ;;
    esac
    xclip -o -selection clipboard -t "$target" > "$2" 2>"$WORK/xclip.log" \
        || fail "no $target on the clipboard: $(cat "$WORK/xclip.log")"
}

# expect_clipboard_formats picture|table: the clipboard comes to offer what
# the program copies, as its TARGETS list them: a picture as PNG, a table
# as UTF-8 text and HTML, and what every owner answers. The key that
# copies may still be on its way to the program: the list is asked for
# again until it is that, for a while.
expect_clipboard_formats() {
    local targets wanted
    case $1 in
        picture) wanted="TARGETS TIMESTAMP MULTIPLE image/png" ;;
        table) wanted="TARGETS TIMESTAMP MULTIPLE UTF8_STRING text/plain;charset=utf-8 text/html" ;;
    esac
    wanted=$(tr ' ' '\n' <<<"$wanted" | sort | tr '\n' ' ')
    for _ in $(seq $((WINDOW_WAIT * 20))); do
        targets=$( (xclip -o -selection clipboard -t TARGETS 2>&1 || true) | sort | tr '\n' ' ')
        [ "$targets" = "$wanted" ] && return 0
        sleep 0.05
    done
    fail "the clipboard's TARGETS for a $1: $targets, not $wanted"
}

# clipboard_put_text FILE: another program copies the text FILE holds
# (UTF-8); it answers for it until the next program copies.
clipboard_put_text() {
    xclip -i -selection clipboard -t UTF8_STRING "$1" || fail "xclip could not copy $1"
}

