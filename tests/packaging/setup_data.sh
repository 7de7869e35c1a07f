#!/bin/bash
# The data file across an upgrade and an uninstall, as dpkg keeps a
# conffile: a later setup, whose sample is new, replaces a data file that
# is byte for byte a sample some setup shipped and keeps any other; its
# uninstaller removes only such a sample, and with it the folder.
. "$(dirname "$0")/setup-lib.sh"

old_sample=$WORK/sample-crlf.txt
new_sample=$WORK/new-sample.txt
{ printf '; A new sample\r\n'; cat "$old_sample"; } > "$new_sample"
later_folder=$WORK/later/quorindel-$VERSION
mkdir -p "$WORK/later"
cp -r "$zip_folder" "$later_folder"
cp "$new_sample" "$later_folder/Quorindel.txt"
IFS=. read -r major minor patch <<<"$VERSION"
later=$major.$minor.$((patch + 1))
make_setup "$later_folder" "$later" "$WORK/later-setup.exe" "$old_sample"

# One digit changed keeps the size; a space more or an empty file do not.
same_size=$WORK/same-size.txt
sed '0,/3 2 4/s//3 2 5/' "$old_sample" > "$same_size"
cmp -s "$same_size" "$old_sample" && fail "the same-size edit changed nothing"
longer=$WORK/longer.txt
{ cat "$old_sample"; printf ' '; } > "$longer"
empty=$WORK/empty.txt
: > "$empty"

# case|the data file before the upgrade|after it (or "new sample")|whether the uninstaller removes it
while IFS='|' read -r name before after removed; do
    rm -rf "$default_folder"
    run_setup "$SETUP" /S
    cp "$before" "$default_folder/Quorindel.txt"
    run_setup "$WORK/later-setup.exe" /S
    [ "$after" = "new sample" ] && after=$new_sample
    cmp -s "$default_folder/Quorindel.txt" "$after" \
        || fail "$name: the upgrade left $(od -c "$default_folder/Quorindel.txt" | head -3)"
    quiet_uninstall 0
    wait_for_cleanup
    if [ "$removed" = removed ]; then
        [ -e "$default_folder" ] && fail "$name: left after uninstalling: $(installed_files "$default_folder")"
    else
        [ "$(installed_files "$default_folder")" = "Quorindel.txt " ] \
            || fail "$name: left after uninstalling: $(installed_files "$default_folder")"
        cmp -s "$default_folder/Quorindel.txt" "$after" || fail "$name: the uninstaller changed the data"
    fi
    echo "$name: $(basename "$after") after the upgrade, $removed by the uninstaller"
done <<EOF
the old sample|$old_sample|new sample|removed
the new sample already|$new_sample|new sample|removed
one digit changed|$same_size|$same_size|kept
a space more|$longer|$longer|kept
emptied|$empty|$empty|kept
EOF

# The later uninstaller removes the old sample too, put back by hand.
rm -rf "$default_folder"
run_setup "$WORK/later-setup.exe" /S
cmp -s "$default_folder/Quorindel.txt" "$new_sample" || fail "a fresh install did not write the new sample"
cp "$old_sample" "$default_folder/Quorindel.txt"
quiet_uninstall 0
wait_for_cleanup
[ -e "$default_folder" ] && fail "the old sample put back was left: $(installed_files "$default_folder")"

# A folder of the data file's name is the user's too: left alone.
rm -rf "$default_folder"
run_setup "$SETUP" /S
rm "$default_folder/Quorindel.txt"
mkdir "$default_folder/Quorindel.txt"
run_setup "$WORK/later-setup.exe" /S
quiet_uninstall 0
wait_for_cleanup
[ -d "$default_folder/Quorindel.txt" ] && [ -z "$(installed_files "$default_folder")" ] \
    || fail "a folder in the data file's place: left after uninstalling: $(find "$default_folder")"
echo "setup_data: samples replaced and removed, edits kept"
