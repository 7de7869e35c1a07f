#!/bin/bash
# The Windows zip: one folder with the licences of the program and of the
# MinGW-w64 and GCC runtimes built into it, its texts as every Notepad reads
# them and under names of the program's own, unpacked where the path has
# spaces and Cyrillic letters, whose program shows the sample's chart under
# the tests' own Wine and ends with exit code 0 when closed.
. "$(dirname "$0")/../wine/lib.sh"
. "$(dirname "$0")/unpack.sh"

# The sample with CRLF line ends and nothing else changed: no mark.
sed 's/$/\r/' "$SAMPLE" > "$WORK/sample-crlf.txt"
folder=$(unpacked "$DIST/quorindel-$VERSION-windows-$ARCH.zip" "$WORK/sample-crlf.txt" \
         Quorindel.exe Quorindel.txt Quorindel-README.txt Quorindel-LICENSE.txt \
         Quorindel-licenses/MinGW-w64.txt Quorindel-licenses/GCC.txt)
for text in Quorindel-README Quorindel-LICENSE Quorindel-licenses/MinGW-w64 Quorindel-licenses/GCC; do
    file=$folder/$text.txt
    [ "$(head -c3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$text.txt has no UTF-8 byte-order mark"
    awk '!/\r$/ {exit 1}' "$file" || fail "$text.txt has a line without CRLF"
done
readme=$folder/Quorindel-README.txt
grep -q 'Quorindel\.txt' "$readme" || fail "the README does not name the data file"
# It names the documents as they are called here.
grep -q '(the file Quorindel-LICENSE)' "$readme" || fail "the README does not name Quorindel-LICENSE"
grep -q 'The folder Quorindel-licenses holds' "$readme" || fail "the README does not name Quorindel-licenses"
grep -q 'MIT License' "$folder/Quorindel-LICENSE.txt" || fail "Quorindel-LICENSE.txt is not the MIT licence"
grep -q 'winpthreads' "$folder/Quorindel-licenses/MinGW-w64.txt" || fail "Quorindel-licenses/MinGW-w64.txt lacks winpthreads"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$folder/Quorindel-licenses/GCC.txt" \
    || fail "Quorindel-licenses/GCC.txt lacks the runtime exception"

run_app "$folder/Quorindel.exe"
window=$(app_window)
[ "$(window_title "$window")" = "Минимизация времени обработки - алгоритм 3" ] \
    || fail "title: $(window_title "$window")"
expect_chart_at_client_size "$window" "$SAMPLE" >/dev/null
"$XCLOSE" "$window"
expect_exit 0
echo "zip: unpacked under '$(dirname "$folder")', sample chart shown under Wine, exit code 0"
