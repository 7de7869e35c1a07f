# Shared steps of the end-to-end tests: the real program copied into a
# folder of its own beside a data file, started as a user starts it, and
# ways to find, look at and close its windows. Needs PROGRAM, CHARTDUMP,
# XMATCH, XCLOSE and the scenario's own tools in the environment (CTest passes
# them), E2E_STEPS, the system's own steps (x11 or windows, at the end),
# and PROGRAM_LAUNCHER, the words that run the program where this machine
# cannot by itself, each quoted for the shell: an emulator for another
# processor, or tests/wine/wine-run for the Windows program.
set -euo pipefail

WORK=$(mktemp -d)
XVFB_PID=
APP_PID=
# The program's file name, which finds its windows under Wine.
APP_NAME=
# Programs the test started beside the program, ended with it.
HELPER_PIDS=()
# Words put before the program and its launcher when it starts: a tracer
# that keeps the program's process id (strace -D), or env to change its
# environment.
APP_LAUNCHER=()
# Words put before Xvfb, which must keep its process id (unshare does).
XVFB_LAUNCHER=
# The launcher's words, which a Windows-only test may follow with Wine's
# start command.
eval "LAUNCHER_WORDS=(${PROGRAM_LAUNCHER:-})"

# Ends the programs the test started beside the program.
stop_helpers() {
    local pid
    for pid in "${HELPER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    HELPER_PIDS=()
}

cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    stop_helpers
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# place_app DATA-FILE|-|folder|fifo|link:TARGET [FOLDER]: puts a copy of the
# program in FOLDER (a name under the work folder, "app" by default) beside a
# copy of DATA-FILE, and prints the copy's path. "-" leaves the data file
# out; "folder", "fifo" and "link:TARGET" put a folder, a FIFO without a
# writer or a symbolic link in its place.
place_app() {
    local folder="$WORK/${2:-app}"
    local program
    program="$folder/$(basename "$PROGRAM")"
    mkdir -p "$folder"
    cp "$PROGRAM" "$program"
    rm -rf "$folder/Quorindel.txt"
    case "$1" in
        -) ;;
        folder) mkdir "$folder/Quorindel.txt" ;;
        fifo) mkfifo "$folder/Quorindel.txt" ;;
        link:*) ln -s "${1#link:}" "$folder/Quorindel.txt" ;;
        *) cp "$1" "$folder/Quorindel.txt" ;;
    esac
    echo "$program"
}

# start_app SOURCE [FOLDER]: place_app, then runs the copy.
start_app() {
    local program
    program=$(place_app "$@")
    run_app "$program"
}

# run_app PROGRAM: starts PROGRAM where it lies, from /, so that only its
# own path can lead it to its data.
run_app() {
    APP_NAME=$(basename "$1")
    (cd / && exec "${APP_LAUNCHER[@]}" "${LAUNCHER_WORDS[@]}" "$1") &
    APP_PID=$!
}

# Prints the visible windows that xdotool search finds with these arguments,
# retrying while there are none.
visible_windows() {
    local found=
    for _ in $(seq $((WINDOW_WAIT * 20))); do
        found=$(xdotool search --onlyvisible "$@" 2>/dev/null || true)
        [ -n "$found" ] && break
        sleep 0.05
    done
    [ -n "$found" ] || fail "no window of the program appeared"
    echo "$found"
}

# The only window the command prints.
only_window() { # COMMAND...
    local windows
    windows=$("$@")
    [ "$(echo "$windows" | wc -l)" -eq 1 ] || fail "expected one window, found: $windows"
    echo "$windows"
}

# A text property of a window, decoded to UTF-8 by xprop whatever its type
# (UTF8_STRING, Latin-1 STRING or COMPOUND_TEXT).
text_property() { # WINDOW PROPERTY
    LC_ALL=C.UTF-8 xprop -id "$1" "$2" | sed -n "s/^$2([A-Z0-9_]*) = \"\(.*\)\"\$/\1/p"
}

# The title as the window manager sees it.
window_title() { text_property "$1" _NET_WM_NAME; }

# expect_names WINDOW CAPTION: every name property of the window reads CAPTION,
# the old ones too, which window managers without EWMH show.
expect_names() {
    local property
    for property in _NET_WM_NAME WM_NAME WM_ICON_NAME; do
        [ "$(text_property "$1" $property)" = "$2" ] \
            || fail "$property reads '$(text_property "$1" $property)', not '$2'"
    done
}

# expect_dialog WINDOW: marked as a dialog for the window manager.
expect_dialog() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG$' \
        || fail "not a dialog: $(xprop -id "$1" _NET_WM_WINDOW_TYPE)"
}

# The window's position and size: "X Y WIDTH HEIGHT".
window_geometry() {
    xdotool getwindowgeometry --shell "$1" | awk -F= '
        $1 == "X" {x = $2} $1 == "Y" {y = $2} $1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2}
        END {print x, y, w, h}'
}

# headless_chart WIDTH HEIGHT DATA-FILE K: $WORK/chart.ppm, the chart drawn
# headless for the data at the size divided by K, rounded up, as the program
# draws it before each pixel becomes a K x K square.
headless_chart() {
    "$CHARTDUMP" $((($1 + $4 - 1) / $4)) $((($2 + $4 - 1) / $4)) "$WORK/chart.ppm" < "$3" \
        || fail "chartdump failed"
}

# expect_chart WINDOW WIDTH HEIGHT DATA-FILE [K [FUZZ]]: the window's client
# area must equal, pixel for pixel, the chart drawn headless for the same
# data and size; with K, the chart of the size divided by K (rounded up),
# each pixel a K x K square, cut to the window. FUZZ, a percentage of a
# channel's range, lets through colours that a server of fewer bits rounds.
# The window may still be catching up with a resize: xmatch looks until it
# shows the chart or a time runs out.
expect_chart() {
    local window=$1 width=$2 height=$3 data=$4 k=${5:-1} fuzz=${6:-0}
    headless_chart "$width" "$height" "$data" "$k"
    local differing
    differing=$("$XMATCH" "$window" "$WORK/chart.ppm" "$width" "$height" "$k" "$fuzz" "$WORK" 2>&1) \
        && return 0
    # Kept in a folder of its own: other tests may fail at the same time.
    local kept
    kept=$(mktemp -d "${TMPDIR:-/tmp}/quorindel-e2e-XXXXXX")
    cp "$WORK/actual.ppm" "$WORK/expected.ppm" "$kept" 2>/dev/null || true
    fail "window differs from the chart at ${width}x${height} (k $k): $differing" \
         "(saved as actual.ppm and expected.ppm in $kept)"
}

# expect_picture PICTURE WIDTH HEIGHT DATA-FILE [K]: the picture file (PNG or
# BMP), as another program takes it off the clipboard, is the chart drawn
# headless for the same data and size, as expect_chart compares a window.
expect_picture() {
    local picture=$1 width=$2 height=$3 data=$4 k=${5:-1} size differing
    headless_chart "$width" "$height" "$data" "$k"
    convert "$WORK/chart.ppm" -sample "$((k * 100))%" -crop "${width}x${height}+0+0" +repage \
        "$WORK/expected.ppm"
    size=$(identify -format '%wx%h' "$picture") || fail "$picture: no picture"
    [ "$size" = "${width}x${height}" ] || fail "$picture: $size, not ${width}x${height}"
    differing=$(compare -metric AE "$picture" "$WORK/expected.ppm" null: 2>&1) \
        || fail "$picture: $differing pixels differ from the chart at ${width}x${height} (k $k)"
}

# expect_density PICTURE DPI: the picture tells DPI dots per inch, as pixels
# per metre: a PNG in its pHYs, a BMP in its header.
expect_density() {
    local per_metre told
    per_metre=$(awk -v dpi="$2" 'BEGIN { printf "%d", dpi / 0.0254 + 0.5 }')
    if [ "$(head -c 2 "$1")" = BM ]; then
        told=$(od -An -tu4 -j38 -N8 "$1" | awk '{print $1 ", " $2}')
        [ "$told" = "$per_metre, $per_metre" ] || fail "$1: $told pixels per metre, not $2 dpi ($per_metre)"
        return 0
    fi
    identify -verbose "$1" | grep -qF "png:pHYs: x_res=$per_metre, y_res=$per_metre, units=1" \
        || fail "$1: no pHYs of $2 dpi ($per_metre per metre): $(identify -verbose "$1" | grep pHYs)"
}

# expect_copied_picture WIDTH HEIGHT DATA-FILE K: the clipboard comes to
# hold a picture the program copied, and each kind of it another program
# takes is the chart at that size, each pixel a K x K square, with a
# density of 96 x K dots per inch.
expect_copied_picture() {
    local kind
    expect_clipboard_formats picture
    for kind in $PICTURE_KINDS; do
        clipboard_get "$kind" "$WORK/copied.$kind"
        expect_picture "$WORK/copied.$kind" "$1" "$2" "$3" "$4"
        expect_density "$WORK/copied.$kind" $((96 * $4))
    done
}

# expect_chart_after_resizes WINDOW DATA-FILE [K [FUZZ]]: resized to sizes
# that no k divides, the window shows each size's chart, as expect_chart.
expect_chart_after_resizes() {
    local size
    for size in "601 301" "1201 699" "97 41"; do
        xdotool windowsize "$1" $size
        expect_chart "$1" $size "$2" "${3:-1}" "${4:-0}"
    done
}

# expect_first_chart WINDOW DATA-FILE: the form shows where it first shows,
# at its size, the chart of DATA-FILE.
expect_first_chart() {
    local width height
    [ "$(window_geometry "$1")" = "$FORM_CLIENT_AREA" ] \
        || fail "client area at $(window_geometry "$1"), not $FORM_CLIENT_AREA"
    read -r _ _ width height <<<"$FORM_CLIENT_AREA"
    expect_chart "$1" "$width" "$height" "$2"
}

# The window's client area equals the headless chart at its own size, which
# it prints.
expect_chart_at_client_size() { # WINDOW DATA-FILE
    local width height
    read -r _ _ width height <<<"$(window_geometry "$1")"
    expect_chart "$1" "$width" "$height" "$2"
    echo "$width $height"
}

# expect_box_k_times BOX K CASE: the box is K times as large as at k = 1,
# which the first box a test checks tells, divided by its own K.
BOX_AT_K1=
expect_box_k_times() {
    local width height width_at_k1 height_at_k1
    read -r _ _ width height <<< "$(window_geometry "$1")"
    [ -n "$BOX_AT_K1" ] || BOX_AT_K1="$((width / $2)) $((height / $2))"
    read -r width_at_k1 height_at_k1 <<< "$BOX_AT_K1"
    [ "$width $height" = "$((width_at_k1 * $2)) $((height_at_k1 * $2))" ] \
        || fail "$3: box of $width x $height, at k 1 $BOX_AT_K1"
}

# other_window FORM: the visible window of the program beside FORM (a box,
# its context menu), once it shows.
other_window() {
    local other
    for _ in $(seq $((WINDOW_WAIT * 20))); do
        other=$(app_windows | grep -vx "$1" || true)
        [ -n "$other" ] && break
        sleep 0.05
    done
    [ -n "$other" ] || fail "no window beside the form appeared"
    [ "$(echo "$other" | wc -l)" -eq 1 ] || fail "more than one window beside the form: $other"
    echo "$other"
}

# expect_form_alone FORM: FORM comes to be the program's only visible window.
expect_form_alone() {
    local shown
    for _ in $(seq $((WINDOW_WAIT * 20))); do
        shown=$(app_windows)
        [ "$shown" = "$(printf '%d' "$1")" ] && return 0
        sleep 0.05
    done
    fail "windows beside the form stay: $shown"
}

# drop_files WINDOW FILE... and drop_text WINDOW FILE: a drop on the
# window's middle by XDND, of files as a file manager's, or of the text a
# file holds as an editor's; Wine hands it to the program's OLE drop target.
drop_files() { "$XDND" "$1" files "${@:2}" || fail "the drop of ${*:2} was not taken"; }
drop_text() { "$XDND" "$1" text "$2" || fail "the drop of the text of $2 was not taken"; }

# expect_drop_refused WINDOW FILE: the window takes no drop of the file.
expect_drop_refused() {
    local code=0
    "$XDND" "$1" files "$2" 2>/dev/null || code=$?
    [ "$code" = 3 ] || fail "a drop of $2 was not refused (xdnd's exit code $code)"
}

# Waits for the program to end and checks its exit code.
expect_exit() { # CODE
    local code=0
    for _ in $(seq 200); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
    wait "$APP_PID" || code=$?
    APP_PID=
    [ "$code" -eq "$1" ] || fail "exit code $code, expected $1"
}

data_file() { # NAME CONTENT
    printf '%b' "$2" > "$WORK/$1"
    echo "$WORK/$1"
}

# can CAPABILITY: whether the system under test has it. A check that one
# system cannot make asks this, and is left out there alone; a scenario
# that cannot run at all without it says so in its "# Needs:" line.
can() { [[ " $CAPABILITIES " == *" $1 "* ]]; }

# The system's own steps: start_x, app_windows, app_window, refuse_access,
# and what it can and shows (CAPABILITIES, WINDOW_WAIT, FORM_CLIENT_AREA).
. "$(dirname "${BASH_SOURCE[0]}")/${E2E_STEPS:?x11 or windows}.sh"
