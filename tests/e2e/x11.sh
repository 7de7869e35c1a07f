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
# fontconfig finds (Wine brings fonts of its own).
CAPABILITIES="own_x_server dialog_types x_display xft_dpi mit_shm file_trace fontconfig"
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
