# Shared steps of the setup program's tests, under the tests' Wine. Its
# prefix has one default folder, one uninstall entry and one Start menu,
# which the tests take in turn (they hold the display); each begins by
# clearing what a test that failed half-way may have left there.
. "$(dirname "${BASH_SOURCE[0]}")/../wine/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/unpack.sh"
# shellcheck disable=SC1090,SC2154 # the build's own: publisher, setup_icon
. "$PACK_CONF"

SETUP=$DIST/quorindel-$VERSION-windows-$ARCH-setup.exe
KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorindel'
SHORTCUT_NAME="Алгоритм 3.lnk"
UNINSTALLER=Quorindel-Uninstall.exe
# What the zip holds, which the setup installs.
ZIP_FILES="Quorindel.exe Quorindel.txt Quorindel-README.txt Quorindel-LICENSE.txt
           Quorindel-licenses/MinGW-w64.txt Quorindel-licenses/GCC.txt"
[ -f "$SETUP" ] || fail "no $SETUP"

wine_line() { # COMMAND...: what a Windows command prints, without CR
    wine "$@" 2>/dev/null | tr -d '\r'
}
environment() { wine_line cmd /c echo "%$1%"; }
unix_path() { winepath -u "$1" 2>/dev/null; }

# registry_value NAME: the uninstall entry's value NAME as a .reg file has
# it unquoted ("text", or dword:HEX), or nothing; reg query would print
# what is not ASCII as question marks.
registry_value() {
    wine reg export "$KEY" "$(winepath -w "$WORK/entry.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$WORK/entry.reg" | tr -d '\r' \
        | sed -n "s/^\"$1\"=//p" | sed 's/^"\(.*\)"$/\1/; s/\\\(.\)/\1/g'
}

expect_value() { # NAME VALUE
    [ "$(registry_value "$1")" = "$2" ] || fail "$1 is '$(registry_value "$1")', not '$2'"
}

no_entry() { ! wine reg query "$KEY" >/dev/null 2>&1; }

# The exit code is taken before anything else runs, so that a failure
# says which.
run_setup() { # SETUP [ARGUMENT...]: a run that must succeed
    local code=0
    wine "$@" >"$WORK/setup.log" 2>&1 || code=$?
    [ "$code" -eq 0 ] || fail "$(basename "$1") ${*:2}: exit code $code"
}

# run_line LINE: runs the Windows command line LINE word for word, as a
# school's script has it, and returns its exit code (124: it was still
# running after two minutes, and was ended).
run_line() {
    printf '%s' "$1" > "$WORK/line.txt"
    wine "$RUN_LINE" "$(winepath -w "$WORK/line.txt")" >"$WORK/line.log" 2>&1
}

# expect_code CODE LINE: run_line LINE ends with exit code CODE.
expect_code() {
    local code=0
    run_line "$2" || code=$?
    [ "$code" -eq "$1" ] || fail "$2: exit code $code, expected $1"
}

# quiet_uninstall CODE: the entry's quiet uninstall command, run as it
# stands, ends with exit code CODE.
quiet_uninstall() {
    local command
    command=$(registry_value QuietUninstallString)
    [ -n "$command" ] || fail "no QuietUninstallString"
    expect_code "$1" "$command"
}

# Waits until no uninstaller of this prefix is still cleaning up after
# itself (a copy of it, started with /CLEANUP, removes it once it ended).
wait_for_cleanup() {
    local pid found
    for _ in $(seq 600); do
        found=
        for pid in $(pgrep -f /CLEANUP || true); do
            tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && found=yes
        done
        [ -z "$found" ] && return 0
        sleep 0.05
    done
    fail "an uninstaller's cleanup did not end"
}

# make_setup FOLDER VERSION OUT [SAMPLE...]: a setup program of FOLDER, as a
# release of VERSION would be, with the earlier samples given.
make_setup() {
    local folder=$1 version=$2 out=$3
    shift 3
    SIGN="" sh "$MAKE_SETUP" "$folder" "$version" "$publisher" "$setup_icon" "$out" "$@" \
        >"$WORK/make-setup.log" 2>&1 || fail "no setup of version $version: $(cat "$WORK/make-setup.log")"
}

# press_return CLASS: Return on the wizard, the only visible window of its
# program, which presses its default button.
press_return() {
    local window
    window=$(only_window visible_windows --classname "$1")
    xdotool windowfocus --sync "$window" key Return
}
# box_says BUTTON TEXT...: a box shows each TEXT; its BUTTON (4 Retry,
# 2 Cancel) is pressed.
box_says() {
    local button=$1 text
    shift
    rm -f "$WORK/box.txt"
    wine "$MESSAGE_BOX" "$(winepath -w "$WORK/box.txt")" "$button" >/dev/null 2>&1 || fail "no box appeared"
    for text in "$@"; do
        grep -qF "$text" "$WORK/box.txt" || fail "the box does not say '$text': $(cat "$WORK/box.txt")"
    done
}

installed_files() { # FOLDER: its files, sorted, on one line
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
}

# The prefix's folders, cleared of what a failed run left.
local_app_data=$(environment LOCALAPPDATA)
default_folder=$(unix_path "$local_app_data\\Programs\\Quorindel")
start_menu=$(unix_path "$(environment APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
desktop=$(unix_path "$(environment USERPROFILE)\\Desktop")
[ -n "$default_folder" ] && [ -n "$start_menu" ] && [ -n "$desktop" ] || fail "the prefix's folders are unknown"
rm -rf "${default_folder:?}" "${start_menu:?}/$SHORTCUT_NAME" "${desktop:?}/$SHORTCUT_NAME"
wine reg delete "$KEY" /f >/dev/null 2>&1 || true

# The zip's folder, whose files the setup installs, and the uninstaller.
sed 's/$/\r/' "$SAMPLE" > "$WORK/sample-crlf.txt"
# shellcheck disable=SC2086 # one word per file
zip_folder=$(unpacked "$DIST/quorindel-$VERSION-windows-$ARCH.zip" "$WORK/sample-crlf.txt" $ZIP_FILES)
expected_files="$(cd "$zip_folder" && find . -type f | sed 's|^\./||'; echo "$UNINSTALLER")"
expected_files=$(LC_ALL=C sort <<<"$expected_files" | tr '\n' ' ')
setup_windows=$(winepath -w "$SETUP")
