#!/bin/sh
# make-setup.sh FOLDER VERSION PUBLISHER ICON OUT [SAMPLE...]: the Windows
# setup program OUT, with makensis, of the unpacked download FOLDER (what
# the zip holds); ICON is the program's .ico. Each SAMPLE is a data file
# that an earlier setup shipped as its sample, byte for byte: where a user's
# data file is one of them, or FOLDER's own, it is no edit of the user's,
# and a setup replaces it and the uninstaller removes it. With SIGN, a
# command that signs the file named after it in place, the uninstaller in
# it is signed.
#
# It is as reproducible as FOLDER: makensis copies its stub's PE header as
# Debian built it, and keeps each packed file's modification time.
set -eu
files=$(cd "$1" && pwd)
version=$2
publisher=$3
icon=$4
out=$5
shift 5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The samples under names that need no quoting in the script, the
# folder's own last, each with the time of the folder's own.
count=0
for sample in "$@" "$files/Quorindel.txt"; do
    count=$((count + 1))
    cp "$sample" "$work/sample-$count.txt"
    touch -r "$files/Quorindel.txt" "$work/sample-$count.txt"
done

# What the setup writes and the uninstaller removes, as macros that insert
# the macro they are given once for each: every file but the data, the
# folders, the deepest first, and the samples.
each() { # NAME: the macro's head; its lines follow on stdin
    echo "!macro EACH_$1 MACRO"
    sed 's|.*|  !insertmacro ${MACRO} "&"|'
    echo '!macroend'
}
windows_names() { sed 's|^\./||; s|/|\\|g'; }
(
    cd "$files"
    find . -type f ! -path ./Quorindel.txt | LC_ALL=C sort | windows_names | each FILE
    find . -mindepth 1 -type d | LC_ALL=C sort -r | windows_names | each FOLDER
    seq "$count" | sed "s|.*|$work/sample-&.txt|" | each SAMPLE
) > "$work/files.nsh"

set -- -DVERSION="$version" -DPUBLISHER="$publisher" -DFILES="$files" -DICON="$icon" \
       -DOUTFILE="$out" -DFILE_LIST="$work/files.nsh"
[ -z "${SIGN:-}" ] || set -- "$@" -DSIGN="$SIGN"
# -WX: a warning fails the build, as the compiler's do. Its arguments are
# UTF-8, whatever the packing's locale: a path may hold Cyrillic letters.
LC_ALL=C.UTF-8 makensis -V2 -WX -INPUTCHARSET UTF8 "$@" "$(dirname "$0")/setup.nsi"
