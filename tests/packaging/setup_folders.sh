#!/bin/bash
# Folders as schools' scripts give them. A /D= that NSIS would replace by
# the default folder ends a silent setup with exit code 2 and installs
# nothing anywhere, also where it is not last; the forms README gives are
# taken. A folder shared with another program keeps that program's files,
# through the install and the uninstall, and the entry's size is the
# setup's own files'. The entry's quiet command, then a setup, in one
# script: the uninstall is over when its command ends, and leaves nothing
# behind that could spoil the install after it.
. "$(dirname "$0")/setup-lib.sh"

place=$WORK/chosen
mkdir -p "$place"
: > "$place/a file"
w=$(winepath -w "$place")

expect_nothing_installed() { # CASE
    no_entry || fail "$1: an entry, for $(registry_value InstallLocation)"
    [ -e "$default_folder" ] && fail "$1: installed into $default_folder"
    [ "$(find "$place" -mindepth 1 ! -name 'a file')" = "" ] || fail "$1: written: $(find "$place" -mindepth 1)"
    [ -e "$start_menu/$SHORTCUT_NAME" ] && fail "$1: a Start-menu shortcut"
    return 0
}

# case|the setup's arguments
while IFS='|' read -r name arguments; do
    expect_code 2 "\"$setup_windows\" $arguments"
    expect_nothing_installed "$name"
    echo "refused, exit code 2: $name ($arguments)"
done <<EOF
in quotes|/S /D="$w\\Quorindel"
with forward slashes|/S /D=$(tr '\\' / <<<"$w")/Quorindel
relative|/S /D=Programs\\Quorindel
a drive's root|/S /D=Z:\\
through a file|/S /D=$w\\a file\\Quorindel
not last|/D=$w\\Quorindel /S
the whole option in quotes|/S "/D=$w\\Quorindel"
in lower case|/S /d=$w\\Quorindel
with a wildcard|/S /D=$w\\Quo*rindel
EOF

# The wizard says so first, before it offers the default folder.
(code=0; wine "$SETUP" "/D=$w\\Quo*rindel" >"$WORK/wizard.log" 2>&1 || code=$?; echo $code > "$WORK/wizard.code") &
HELPER_PIDS+=($!)
box_says 1 "/D=" "$w\\Quo*rindel"
wizard=$(only_window visible_windows --classname "$(basename "${SETUP,,}")")
xdotool windowfocus --sync "$wizard" key Escape
box_says 6 "quit"
wait "${HELPER_PIDS[-1]}"
[ "$(cat "$WORK/wizard.code")" != 0 ] || fail "the wizard quit: exit code 0"
expect_nothing_installed "the wizard given a refused folder"
echo "refused in the wizard: a box says so, the wizard follows"

# case|the folder given|where it installs
while IFS='|' read -r name given folder; do
    expect_code 0 "\"$setup_windows\" /S /D=$given"
    expect_value InstallLocation "$folder"
    [ "$(installed_files "$(unix_path "$folder")")" = "$expected_files" ] \
        || fail "$name: installed: $(installed_files "$(unix_path "$folder")")"
    quiet_uninstall 0
    wait_for_cleanup
    [ -e "$(unix_path "$folder")" ] && fail "$name: left after uninstalling: $(installed_files "$(unix_path "$folder")")"
    echo "taken: $name"
done <<EOF
a last backslash|$w\\Quorindel\\|$w\\Quorindel
a last space|$w\\Quorindel |$w\\Quorindel
spaces, Cyrillic letters, an apostrophe and (1)|$w\\Мои программы (1)\\it's mine\\Quorindel|$w\\Мои программы (1)\\it's mine\\Quorindel
EOF

# Another program's files where the setup's would have gone by their
# names alone.
shared="$WORK/School programs"
their_files="README.txt LICENSE.txt Uninstall.exe licenses/GCC.txt"
mkdir -p "$shared/licenses"
for file in $their_files; do
    echo "another program's $file" > "$shared/$file"
done
their_sums() { (cd "$shared" && md5sum $their_files); }
theirs=$(their_sums)
expect_code 0 "\"$setup_windows\" /S /D=$(winepath -w "$shared")"
[ "$(their_sums)" = "$theirs" ] || fail "another program's files changed by the install: $(their_sums)"
ours=0
for file in $expected_files; do
    [ -f "$shared/$file" ] || fail "not installed into the shared folder: $file"
    ours=$((ours + $(stat -c %s "$shared/$file")))
done
size=$((16#$(registry_value EstimatedSize | sed 's/^dword://')))
[ "$size" -eq $(((ours + 1023) / 1024)) ] || fail "EstimatedSize $size KiB for $ours bytes of the setup's own"
quiet_uninstall 0
wait_for_cleanup
[ "$(their_sums)" = "$theirs" ] || fail "another program's files changed by the uninstall: $(their_sums)"
[ "$(installed_files "$shared")" = "$(tr ' ' '\n' <<<"$their_files" | LC_ALL=C sort | tr '\n' ' ')" ] \
    || fail "left in the shared folder after uninstalling: $(installed_files "$shared")"
echo "a shared folder: another program's README.txt, LICENSE.txt, Uninstall.exe and licenses kept"

# The quiet command and a setup at once after it, as a script that installs
# the next version does.
run_setup "$SETUP" /S
for round in 1 2 3; do
    quiet_uninstall 0
    no_entry || fail "round $round: the entry is left once the quiet uninstall command ended"
    [[ "$(installed_files "$default_folder" 2>/dev/null)" =~ ^($UNINSTALLER\ )?$ ]] \
        || fail "round $round: left once the quiet uninstall command ended: $(installed_files "$default_folder")"
    run_setup "$SETUP" /S
    wait_for_cleanup
    [ "$(installed_files "$default_folder")" = "$expected_files" ] \
        || fail "round $round: installed after the uninstall: $(installed_files "$default_folder")"
    expect_value DisplayVersion "$VERSION"
done
quiet_uninstall 0
wait_for_cleanup
[ -e "$default_folder" ] && fail "left after the last uninstall: $(installed_files "$default_folder")"

# A setup that has started by the time the uninstaller ends has the folder
# to itself: the cleanup leaves it, and the uninstaller in it.
run_setup "$SETUP" /S
(code=0; wine "$SETUP" >"$WORK/wizard.log" 2>&1 || code=$?; echo $code > "$WORK/wizard.code") &
HELPER_PIDS+=($!)
wizard=$(only_window visible_windows --classname "$(basename "${SETUP,,}")")
quiet_uninstall 0
wait_for_cleanup
[ -e "$default_folder/$UNINSTALLER" ] || fail "the cleanup removed the uninstaller while a setup ran"
xdotool windowfocus --sync "$wizard" key Escape
box_says 6 "quit"
wait "${HELPER_PIDS[-1]}"
rm -rf "$default_folder"
echo "setup_folders: uninstalled and installed again in one script three times"
