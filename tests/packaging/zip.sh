#!/bin/bash
# The Windows zip: one folder with the licences of the program and of the
# MinGW-w64 and GCC runtimes built into it, its texts as every Notepad reads
# them, unpacked where the path has spaces and Cyrillic letters, whose
# program shows the sample's chart under the tests' own Wine and ends with
# exit code 0 when closed.
. "$(dirname "$0")/../wine/lib.sh"
. "$(dirname "$0")/unpack.sh"

# The sample with CRLF line ends and nothing else changed: no mark.
sed 's/$/\r/' "$SAMPLE" > "$WORK/sample-crlf.txt"
folder=$(unpacked "$DIST/quorindel-$VERSION-windows-$ARCH.zip" "$WORK/sample-crlf.txt" \
         Quorindel.exe Quorindel.txt README.txt LICENSE.txt licenses/MinGW-w64.txt licenses/GCC.txt)
for text in README LICENSE licenses/MinGW-w64 licenses/GCC; do
    file=$folder/$text.txt
    [ "$(head -c3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$text.txt has no UTF-8 byte-order mark"
    awk '!/\r$/ {exit 1}' "$file" || fail "$text.txt has a line without CRLF"
done
grep -q 'Quorindel\.txt' "$folder/README.txt" || fail "README.txt does not name the data file"
grep -q 'MIT License' "$folder/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
grep -q 'winpthreads' "$folder/licenses/MinGW-w64.txt" || fail "licenses/MinGW-w64.txt lacks winpthreads"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$folder/licenses/GCC.txt" || fail "licenses/GCC.txt lacks the runtime exception"

run_app "$folder/Quorindel.exe"
window=$(app_window)
[ "$(window_title "$window")" = "Минимизация времени обработки - алгоритм 3" ] \
    || fail "title: $(window_title "$window")"
expect_chart_at_client_size "$window" "$SAMPLE" >/dev/null
"$XCLOSE" "$window"
expect_exit 0
echo "zip: unpacked under '$(dirname "$folder")', sample chart shown under Wine, exit code 0"
