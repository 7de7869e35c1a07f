#!/bin/bash
# A file the setup or the uninstaller cannot write or remove: the program
# open from its folder, its data file held by another program, a folder in
# the place of the program. Silently, each ends with exit code 2 and
# changes nothing, the entry least of all. In the wizard, a box says the
# program is open and offers to retry: Cancel ends with exit code 2, Retry
# once the user has closed the program goes on.
. "$(dirname "$0")/setup-lib.sh"

# A later version, whose program differs from the installed one.
later_folder=$WORK/later/quorindel-$VERSION
mkdir -p "$WORK/later"
cp -r "$zip_folder" "$later_folder"
printf 'later' >> "$later_folder/Quorindel.exe"
IFS=. read -r major minor patch <<<"$VERSION"
later=$major.$minor.$((patch + 1))
make_setup "$later_folder" "$later" "$WORK/later-setup.exe"
windows_folder="$local_app_data\\Programs\\Quorindel"

# expect_unchanged CASE: the first install as it was, entry and all (but
# the mark that a file is held).
snapshot() {
    (cd "$default_folder" && find . -type f ! -name '*.held' -print0 | LC_ALL=C sort -z | xargs -0 md5sum)
}
expect_unchanged() {
    [ "$(snapshot)" = "$before" ] || fail "$1: the folder changed: $(installed_files "$default_folder")"
    expect_value DisplayVersion "$VERSION"
    [ -e "$start_menu/$SHORTCUT_NAME" ] || fail "$1: the Start-menu shortcut is gone"
}

run_setup "$SETUP" /S
before=$(snapshot)

# hold: the program open from its folder, or the data file held open by
# another program; release ends it.
hold() { # program|data
    if [ "$1" = program ]; then
        run_app "$default_folder/Quorindel.exe"
        app_window >/dev/null
    else
        refuse_access "$default_folder/Quorindel.txt"
    fi
}
release() { # program|data
    if [ "$1" = program ]; then
        "$XCLOSE" "$(app_window)"
        expect_exit 0
    else
        stop_helpers
        rm -f "$default_folder/Quorindel.txt.held"
    fi
}

for what in program data; do
    hold $what
    expect_code 2 "\"$(winepath -w "$WORK/later-setup.exe")\" /S"
    expect_unchanged "an upgrade with the $what in use"
    quiet_uninstall 2
    expect_unchanged "an uninstall with the $what in use"
    release $what
    echo "$what in use: the upgrade and the uninstall ended with exit code 2, nothing changed"
done

# A folder in the place of the program, on a first install.
quiet_uninstall 0
wait_for_cleanup
[ -e "$default_folder" ] && fail "left after uninstalling: $(installed_files "$default_folder")"
mkdir -p "$default_folder/Quorindel.exe"
expect_code 2 "\"$setup_windows\" /S"
no_entry || fail "an entry for a setup that could not write its program"
[ -e "$start_menu/$SHORTCUT_NAME" ] && fail "a Start-menu shortcut to a program that is not there"
[ -z "$(installed_files "$default_folder")" ] || fail "written beside the folder: $(installed_files "$default_folder")"
rm -rf "$default_folder"
echo "a folder in the place of the program: exit code 2, no entry, nothing written"

# A folder put in the place of one of its files later is not the
# uninstaller's: it removes the rest and leaves that folder.
run_setup "$SETUP" /S
rm "$default_folder/Quorindel-README.txt"
mkdir "$default_folder/Quorindel-README.txt"
quiet_uninstall 0
wait_for_cleanup
[ -d "$default_folder/Quorindel-README.txt" ] && [ -z "$(installed_files "$default_folder")" ] \
    || fail "with a folder in the place of a file: left $(find "$default_folder")"
no_entry || fail "the entry is left by an uninstall that left only a folder not its own"
rm -rf "$default_folder"
echo "a folder in the place of a file when uninstalling: left alone, the rest removed"

in_use_box=("Алгоритм 3 is open" "$windows_folder\\Quorindel.exe" "Retry")

# The wizard of the later setup, with the program open: Next, Install, and
# Cancel in the box.
run_setup "$SETUP" /S
before=$(snapshot)
hold program
(code=0; wine "$WORK/later-setup.exe" >"$WORK/wizard.log" 2>&1 || code=$?; echo $code > "$WORK/wizard.code") &
HELPER_PIDS+=($!)
press_return later-setup.exe
press_return later-setup.exe
box_says 2 "${in_use_box[@]}"
press_return later-setup.exe
wait "${HELPER_PIDS[-1]}"
[ "$(cat "$WORK/wizard.code")" = 2 ] || fail "the wizard cancelled in the box: exit code $(cat "$WORK/wizard.code")"
expect_unchanged "the wizard cancelled in the box"
echo "the wizard with the program open: the box says so, Cancel ends with exit code 2"

# The uninstaller's wizard, as "Apps & features" starts it, with the
# program open: Uninstall; Retry while it is still open shows the box
# again; the user closes it, and Retry goes on to the end. NSIS runs that
# wizard from a copy of the uninstaller, Un.exe, in the temporary folder.
expect_code 0 "$(registry_value UninstallString)"
press_return un.exe
box_says 4 "${in_use_box[@]}"
box_says 4 "${in_use_box[@]}"
release program
box_says 4 "${in_use_box[@]}"
for _ in $(seq 600); do
    no_entry && [ ! -e "$default_folder" ] && break
    sleep 0.05
done
no_entry || fail "the entry is left after Retry"
[ -e "$default_folder" ] && fail "left after Retry: $(installed_files "$default_folder")"
press_return un.exe
for _ in $(seq 600); do
    [ -z "$(xdotool search --onlyvisible --classname un.exe 2>/dev/null)" ] && break
    sleep 0.05
done
[ -n "$(xdotool search --onlyvisible --classname un.exe 2>/dev/null)" ] && fail "the uninstaller's wizard did not close"
echo "the uninstaller's wizard with the program open: the box says so, Retry once closed uninstalls"
