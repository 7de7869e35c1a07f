#!/bin/bash
# The Windows setup program under the tests' Wine, used silently as schools
# deploy it: installed for the user into %LOCALAPPDATA%\Programs\Quorindel
# with a Start-menu shortcut whose program shows the sample's chart and an
# uninstall entry in HKCU alone; installed again, and as a later version,
# over a data file the user edited, which stays; uninstalled, taking all
# else and leaving the edited data file. Then into a folder given with /D=,
# whose unedited sample goes with the rest.
. "$(dirname "$0")/../wine/lib.sh"
. "$(dirname "$0")/unpack.sh"
# shellcheck disable=SC1090,SC2154 # the build's own: publisher, setup_icon
. "$PACK_CONF"

SETUP=$DIST/quorindel-$VERSION-windows-$ARCH-setup.exe
KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorindel'
SHORTCUT_NAME="Алгоритм 3.lnk"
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

run_setup() { # SETUP [ARGUMENT...]
    wine "$@" >"$WORK/setup.log" 2>&1 || fail "$(basename "$1") $*: exit code $?"
}

# The uninstaller copies itself to the temporary folder and runs from
# there; it is done when the entry is gone.
uninstall() { # FOLDER
    wine "$1/Uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 || fail "Uninstall.exe /S failed"
    for _ in $(seq 600); do
        no_entry && [ ! -e "$1/Uninstall.exe" ] && return 0
        sleep 0.05
    done
    fail "the uninstaller did not end"
}

# A run that failed half-way leaves nothing for this one to meet.
local_app_data=$(environment LOCALAPPDATA)
default_folder=$(unix_path "$local_app_data\\Programs\\Quorindel")
start_menu=$(unix_path "$(environment APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
desktop=$(unix_path "$(environment USERPROFILE)\\Desktop")
[ -n "$default_folder" ] && [ -n "$start_menu" ] && [ -n "$desktop" ] || fail "the prefix's folders are unknown"
rm -rf "${default_folder:?}" "${start_menu:?}/$SHORTCUT_NAME" "${desktop:?}/$SHORTCUT_NAME"
wine reg delete "$KEY" /f >/dev/null 2>&1 || true

# What the setup installs: the zip's files and the uninstaller.
sed 's/$/\r/' "$SAMPLE" > "$WORK/sample-crlf.txt"
zip_folder=$(unpacked "$DIST/quorindel-$VERSION-windows-$ARCH.zip" "$WORK/sample-crlf.txt" \
             Quorindel.exe Quorindel.txt README.txt LICENSE.txt licenses/MinGW-w64.txt licenses/GCC.txt)
installed_files() { # FOLDER
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
}
expected_files="$(cd "$zip_folder" && find . -type f | sed 's|^\./||'; echo Uninstall.exe)"
expected_files=$(LC_ALL=C sort <<<"$expected_files" | tr '\n' ' ')

# A silent install into the default folder.
run_setup "$SETUP" /S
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
expect_value UninstallString "\"$windows_folder\\Uninstall.exe\""
expect_value QuietUninstallString "\"$windows_folder\\Uninstall.exe\" /S"
expect_value NoModify dword:00000001
expect_value NoRepair dword:00000001
size=$((16#$(registry_value EstimatedSize | sed 's/^dword://')))
[ "$size" -ge $(($(du -sk --apparent-size "$zip_folder" | cut -f1) - 8)) ] \
    || fail "EstimatedSize $size KB for $(du -sk --apparent-size "$zip_folder" | cut -f1) KB"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorindel' >/dev/null 2>&1 \
    && fail "an uninstall entry under HKLM"
[ -e "$desktop/$SHORTCUT_NAME" ] && fail "a desktop shortcut, which is off unless chosen"

# The Start-menu shortcut starts the program, with its icon, in its folder.
wine "$SHORTCUT_INFO" "$(winepath -w "$start_menu/$SHORTCUT_NAME")" "$(winepath -w "$WORK/shortcut")" \
    >/dev/null 2>&1 || fail "no Start-menu shortcut '$SHORTCUT_NAME'"
mapfile -t shortcut < <(tr -d '\r' < "$WORK/shortcut")
[ "${shortcut[0]}" = "$windows_folder\\Quorindel.exe" ] || fail "the shortcut starts ${shortcut[0]}"
[ "${shortcut[2]}" = "$windows_folder" ] || fail "the shortcut starts in ${shortcut[2]}"
[ "${shortcut[3]}" = "$windows_folder\\Quorindel.exe,0" ] || fail "the shortcut's icon: ${shortcut[3]}"

show_chart() { # DATA-FILE: the shortcut's program shows its chart and ends with 0
    run_app "$(unix_path "${shortcut[0]}")"
    local window
    window=$(app_window)
    expect_chart_at_client_size "$window" "$1" >/dev/null
    "$XCLOSE" "$window"
    expect_exit 0
}
show_chart "$SAMPLE"

# The user's data outlives a reinstall and an upgrade.
edited=$(data_file edited.txt '7 1 3\n2 6 4\n')
cp "$edited" "$default_folder/Quorindel.txt"
run_setup "$SETUP" /S
cmp -s "$default_folder/Quorindel.txt" "$edited" || fail "a reinstall replaced the edited data"
IFS=. read -r major minor patch <<<"$VERSION"
later=$major.$minor.$((patch + 1))
SIGN="" sh "$MAKE_SETUP" "$zip_folder" "$later" "$publisher" "$setup_icon" "$WORK/later-setup.exe" \
    || fail "no setup of version $later"
run_setup "$WORK/later-setup.exe" /S
cmp -s "$default_folder/Quorindel.txt" "$edited" || fail "an upgrade replaced the edited data"
expect_value DisplayVersion "$later"
show_chart "$edited"

# Uninstalled: the program, its shortcut and entry go, the edited data stays.
uninstall "$default_folder"
[ "$(installed_files "$default_folder")" = "Quorindel.txt " ] \
    || fail "left after uninstalling: $(installed_files "$default_folder")"
cmp -s "$default_folder/Quorindel.txt" "$edited" || fail "the uninstaller changed the edited data"
[ -e "$start_menu/$SHORTCUT_NAME" ] && fail "the Start-menu shortcut is left"
rm -rf "$default_folder"

# /D= chooses the folder; an unedited sample goes with the rest.
chosen="$WORK/Программы/Quorindel"
run_setup "$SETUP" /S "/D=$(winepath -w "$chosen")"
[ "$(installed_files "$chosen")" = "$expected_files" ] || fail "installed by /D=: $(installed_files "$chosen")"
[ -e "$default_folder" ] && fail "/D= installed into $default_folder too"
expect_value InstallLocation "$(winepath -w "$chosen")"
uninstall "$chosen"
[ -e "$chosen" ] && fail "left after uninstalling from the chosen folder: $(installed_files "$chosen")"
[ -e "$start_menu/$SHORTCUT_NAME" ] && fail "the Start-menu shortcut is left"
echo "setup: installed, started from its shortcut, upgraded to $later over edited data, uninstalled"
