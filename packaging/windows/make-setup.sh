#!/bin/sh
# make-setup.sh FOLDER VERSION PUBLISHER ICON OUT: the Windows setup program
# OUT, with makensis, of the unpacked download FOLDER (what the zip holds);
# ICON is the program's .ico. With SIGN, a command that signs the file
# named after it in place, the uninstaller in it is signed.
#
# It is as reproducible as FOLDER: makensis copies its stub's PE header as
# Debian built it, and keeps each packed file's modification time.
set -eu
files=$(cd "$1" && pwd)
version=$2
publisher=$3
icon=$4
out=$5

list=$(mktemp)
trap 'rm -f "$list"' EXIT
# What the uninstaller removes: every file but the data, then the folders,
# the deepest first.
(
    cd "$files"
    find . -type f ! -path ./Quorindel.txt | LC_ALL=C sort \
        | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | LC_ALL=C sort -r \
        | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|'
) > "$list"

set -- -DVERSION="$version" -DPUBLISHER="$publisher" -DFILES="$files" -DICON="$icon" \
       -DOUTFILE="$out" -DUNINSTALL_LIST="$list"
[ -z "${SIGN:-}" ] || set -- "$@" -DSIGN="$SIGN"
# -WX: a warning fails the build, as the compiler's do. Its arguments are
# UTF-8, whatever the packing's locale: a path may hold Cyrillic letters.
LC_ALL=C.UTF-8 makensis -V2 -WX -INPUTCHARSET UTF8 "$@" "$(dirname "$0")/setup.nsi"
