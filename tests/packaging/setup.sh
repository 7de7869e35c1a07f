#!/bin/bash
# The Windows setup program under the tests' Wine, used silently as schools
# deploy it: installed for the user into %LOCALAPPDATA%\Programs\Quorindel
# with a Start-menu shortcut whose program shows the sample's chart, and
# with the desktop shortcut asked for, and an uninstall entry in HKCU alone
# that gives the files' size; installed again, and as a later version, over
# a data file the user edited, which stays; uninstalled by the entry's quiet
# command, which ends once all is gone but the edited data file. Then into
# a folder given with /D=, whose unedited sample goes with the rest.
. "$(dirname "$0")/setup-lib.sh"

# A silent install into the default folder, with the desktop shortcut.
run_setup "$SETUP" /S /DESKTOP
[ -d "$default_folder" ] || fail "nothing in $default_folder"
[ "$(installed_files "$default_folder")" = "$expected_files" ] \
    || fail "installed: $(installed_files "$default_folder")"
cmp -s "$default_folder/Quorindel.exe" "$zip_folder/Quorindel.exe" || fail "Quorindel.exe is not the zip's"
cmp -s "$default_folder/Quorindel.txt" "$WORK/sample-crlf.txt" || fail "Quorindel.txt is not the sample"
windows_folder="$local_app_data\\Programs\\Quorindel"
expect_value DisplayName "Алгоритм 3 (Quorindel)"
expect_value DisplayVersion "$VERSION"
expect_value Publisher "$publisher"
expect_value DisplayIcon "$windows_folder\\Quorindel.exe,0"
expect_value InstallLocation "$windows_folder"
expect_value UninstallString "\"$windows_folder\\$UNINSTALLER\""
expect_value QuietUninstallString "\"$windows_folder\\$UNINSTALLER\" /S _?=$windows_folder"
expect_value NoModify dword:00000001
expect_value NoRepair dword:00000001
# In KiB, rounded up: every file installed, the uninstaller among them.
bytes=$(cd "$default_folder" && find . -type f -printf '%s\n' | awk '{sum += $1} END {print sum}')
size=$((16#$(registry_value EstimatedSize | sed 's/^dword://')))
[ "$size" -eq $(((bytes + 1023) / 1024)) ] || fail "EstimatedSize $size KiB for $bytes bytes"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorindel' >/dev/null 2>&1 \
    && fail "an uninstall entry under HKLM"

# Each shortcut starts the program, with its icon, in its folder.
expect_shortcut() { # LINK
    wine "$SHORTCUT_INFO" "$(winepath -w "$1")" "$(winepath -w "$WORK/shortcut")" \
        >/dev/null 2>&1 || fail "no shortcut $1"
    mapfile -t shortcut < <(tr -d '\r' < "$WORK/shortcut")
    [ "${shortcut[0]}" = "$windows_folder\\Quorindel.exe" ] || fail "$1 starts ${shortcut[0]}"
    [ "${shortcut[2]}" = "$windows_folder" ] || fail "$1 starts in ${shortcut[2]}"
    [ "${shortcut[3]}" = "$windows_folder\\Quorindel.exe,0" ] || fail "$1's icon: ${shortcut[3]}"
}
expect_shortcut "$desktop/$SHORTCUT_NAME"
expect_shortcut "$start_menu/$SHORTCUT_NAME"

show_chart() { # DATA-FILE: the shortcut's program shows its chart and ends with 0
    run_app "$(unix_path "${shortcut[0]}")"
    local window
    window=$(app_window)
    expect_chart_at_client_size "$window" "$1" >/dev/null
    "$XCLOSE" "$window"
    expect_exit 0
}
show_chart "$SAMPLE"

# The user's data outlives a reinstall and an upgrade, which adds no
# desktop shortcut unless asked to.
rm "$desktop/$SHORTCUT_NAME"
edited=$(data_file edited.txt '7 1 3\n2 6 4\n')
cp "$edited" "$default_folder/Quorindel.txt"
run_setup "$SETUP" /S
cmp -s "$default_folder/Quorindel.txt" "$edited" || fail "a reinstall replaced the edited data"
IFS=. read -r major minor patch <<<"$VERSION"
later=$major.$minor.$((patch + 1))
make_setup "$zip_folder" "$later" "$WORK/later-setup.exe"
run_setup "$WORK/later-setup.exe" /S
cmp -s "$default_folder/Quorindel.txt" "$edited" || fail "an upgrade replaced the edited data"
expect_value DisplayVersion "$later"
[ -e "$desktop/$SHORTCUT_NAME" ] && fail "a desktop shortcut, which is off unless asked for"
show_chart "$edited"

# The entry's quiet command has uninstalled when it ends: the program, its
# shortcuts and entry go, the edited data stays. The desktop shortcut too,
# once installed.
run_setup "$WORK/later-setup.exe" /S /DESKTOP
quiet_uninstall 0
no_entry || fail "the entry is left after the quiet uninstall command ended"
[ -e "$start_menu/$SHORTCUT_NAME" ] && fail "the Start-menu shortcut is left"
[ -e "$desktop/$SHORTCUT_NAME" ] && fail "the desktop shortcut is left"
# Only the uninstaller may stay a moment longer, as it was running.
[ "$(installed_files "$default_folder" | sed "s/$UNINSTALLER //")" = "Quorindel.txt " ] \
    || fail "left when the quiet uninstall command ended: $(installed_files "$default_folder")"
wait_for_cleanup
[ "$(installed_files "$default_folder")" = "Quorindel.txt " ] \
    || fail "left after uninstalling: $(installed_files "$default_folder")"
cmp -s "$default_folder/Quorindel.txt" "$edited" || fail "the uninstaller changed the edited data"
rm -rf "$default_folder"

# /D= chooses the folder, here with spaces, Cyrillic letters and a comma;
# an unedited sample goes with the rest.
chosen="$WORK/Школьные программы, 7 класс/Quorindel"
expect_code 0 "\"$setup_windows\" /S /D=$(winepath -w "$chosen")"
[ "$(installed_files "$chosen")" = "$expected_files" ] || fail "installed by /D=: $(installed_files "$chosen")"
[ -e "$default_folder" ] && fail "/D= installed into $default_folder too"
expect_value InstallLocation "$(winepath -w "$chosen")"
quiet_uninstall 0
wait_for_cleanup
[ -e "$chosen" ] && fail "left after uninstalling from the chosen folder: $(installed_files "$chosen")"
[ -e "$start_menu/$SHORTCUT_NAME" ] && fail "the Start-menu shortcut is left"
echo "setup: installed with both shortcuts, started from them, upgraded to $later over edited data," \
     "uninstalled by the entry's quiet command"
