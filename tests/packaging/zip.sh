#!/bin/bash
# The Windows zip: one folder, unpacked where the path has spaces and
# Cyrillic letters, whose program shows the sample's chart under the tests'
# own Wine and ends with exit code 0 when closed.
. "$(dirname "$0")/../wine/lib.sh"
. "$(dirname "$0")/unpack.sh"

folder=$(unpacked "$DIST/quorindel-$VERSION-windows-x86_64.zip" Quorindel.exe)

run_app "$folder/Quorindel.exe"
window=$(app_window)
[ "$(window_title "$window")" = "Минимизация времени обработки - алгоритм 3" ] \
    || fail "title: $(window_title "$window")"
expect_chart_at_client_size "$window" "$SAMPLE" >/dev/null
"$XCLOSE" "$window"
expect_exit 0
echo "zip: unpacked under '$(dirname "$folder")', sample chart shown under Wine, exit code 0"
