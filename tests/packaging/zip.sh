#!/bin/bash
# The Windows zip: one folder, unpacked where the path has spaces and
# Cyrillic letters, whose program shows the sample's chart under the tests'
# own Wine and ends with exit code 0 when closed.
. "$(dirname "$0")/../wine/lib.sh"

archive=$DIST/quorindel-$VERSION-windows-x86_64.zip
place="$WORK/Мои программы/new folder"
mkdir -p "$place"
unzip -q "$archive" -d "$place"
folder=$place/quorindel-$VERSION

top=$(unzip -Z1 "$archive" | cut -d/ -f1 | sort -u)
[ "$top" = "quorindel-$VERSION" ] || fail "top level of the zip: $top"
files=$(cd "$folder" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$files" = "./Quorindel.exe ./Quorindel.txt ./README " ] || fail "zip holds: $files"
cmp -s "$folder/Quorindel.txt" "$SAMPLE" || fail "Quorindel.txt is not the sample"

APP_LAUNCHER=(wine)
run_app "$folder/Quorindel.exe"
window=$(managed "$(app_window)")
[ "$(window_title "$window")" = "Минимизация времени обработки - алгоритм 3" ] \
    || fail "title: $(window_title "$window")"
expect_chart_at_client_size "$window" "$SAMPLE" >/dev/null
"$XCLOSE" "$window"
expect_exit 0
echo "zip: unpacked under '$place', sample chart shown under Wine, exit code 0"
