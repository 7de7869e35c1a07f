#!/bin/bash
# What was copied outlives the program: as it ends it hands the clipboard
# to the desktop's clipboard manager (here one of the tests', which takes
# every target at once by MULTIPLE), and other programs still paste it.
# Data larger than a request goes by INCR: copied, handed over and pasted.
# Needs: clipboard_manager
. "$(dirname "$0")/lib.sh"

start_x
"$XCLIPMANAGER" "$WORK" >"$WORK/manager.log" 2>&1 &
HELPER_PIDS+=($!)
for _ in $(seq 200); do
    [ -e "$WORK/ready" ] && break
    sleep 0.05
done
[ -e "$WORK/ready" ] || fail "the clipboard manager did not start: $(cat "$WORK/manager.log")"

data=$(data_file example.txt '3 2 4\n2 5 1\n')
read -r _ _ width height <<<"$FORM_CLIENT_AREA"
for keys in ctrl+c ctrl+shift+c; do
    rm -f "$WORK/saved"
    start_app "$data"
    window=$(app_window)
    expect_first_chart "$window" "$data"
    xdotool windowfocus --sync "$window" key "$keys"
    if [ "$keys" = ctrl+c ]; then kind=png; expect_clipboard_formats picture; else kind=text; expect_clipboard_formats table; fi
    clipboard_get "$kind" "$WORK/before"
    "$XCLOSE" "$window"
    expect_exit 0
    [ -s "$WORK/saved" ] || fail "$keys: the clipboard manager saved nothing"
    clipboard_get "$kind" "$WORK/after"
    cmp -s "$WORK/before" "$WORK/after" || fail "$keys: after the program ended the clipboard holds another $kind"
    echo "$keys, then the program ended: the same $kind pasted from the clipboard manager"
done

# A megabyte: more than four times the pieces INCR sends.
head -c 1000000 /dev/urandom > "$WORK/large"
"${LAUNCHER_WORDS[@]}" "$CLIPBOARD_PROBE" own image/png "$WORK/large" &
probe=$!
HELPER_PIDS+=($probe)
# Until the probe, which answers MULTIPLE as the manager does not, has it.
for _ in $(seq 200); do
    xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx MULTIPLE && break
    sleep 0.05
done
xclip -o -selection clipboard -t image/png > "$WORK/pasted" || fail "xclip took nothing"
cmp -s "$WORK/large" "$WORK/pasted" || fail "a megabyte copied: xclip pasted $(stat -c %s "$WORK/pasted") other bytes"
echo "a megabyte copied: pasted whole, by INCR"

base64 -w 76 "$WORK/large" > "$WORK/large.txt"
clipboard_put_text "$WORK/large.txt"
wait "$probe" || fail "the probe ended with $? once another program copied"
"${LAUNCHER_WORDS[@]}" "$CLIPBOARD_PROBE" read "$WORK/read.txt" || fail "the probe could not read the clipboard"
cmp -s "$WORK/large.txt" "$WORK/read.txt" || fail "1.3 MB of text pasted: $(stat -c %s "$WORK/read.txt") other bytes read"
echo "1.3 MB of text pasted: read whole, by INCR"

rm -f "$WORK/saved"
"${LAUNCHER_WORDS[@]}" "$CLIPBOARD_PROBE" handover image/png "$WORK/large" || fail "the handover failed"
grep -qx "image/png INCR 1000000" "$WORK/saved" 2>/dev/null \
    || fail "a megabyte handed over, not by INCR: $(cat "$WORK/saved" 2>/dev/null)"
clipboard_get png "$WORK/kept"
cmp -s "$WORK/large" "$WORK/kept" || fail "a megabyte handed over: the manager holds $(stat -c %s "$WORK/kept") other bytes"
echo "a megabyte handed over at the end: the manager holds it whole"
