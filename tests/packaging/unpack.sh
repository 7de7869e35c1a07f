# unpacked ARCHIVE SAMPLE FILE...: unpacks a .tar.gz or .zip download where
# the path has spaces and Cyrillic letters, checks that it holds one folder
# with these files and no others, among them Quorindel.txt with the bytes of
# SAMPLE, and prints that folder. Needs lib.sh of the end-to-end tests and
# VERSION.
unpacked() {
    local archive=$1 sample=$2 names
    shift 2
    local place="$WORK/Мои программы/new folder"
    mkdir -p "$place"
    case "$archive" in
        *.zip) unzip -q "$archive" -d "$place"; names=$(unzip -Z1 "$archive") ;;
        *) tar -xzf "$archive" -C "$place"; names=$(tar -tzf "$archive") ;;
    esac
    local top
    top=$(cut -d/ -f1 <<<"$names" | sort -u)
    [ "$top" = "quorindel-$VERSION" ] || fail "top level of $archive: $top"
    local folder=$place/quorindel-$VERSION files
    files=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
    [ "$files" = "$(printf '%s\n' "$@" | LC_ALL=C sort | tr '\n' ' ')" ] || fail "$archive holds: $files"
    cmp -s "$folder/Quorindel.txt" "$sample" || fail "Quorindel.txt is not $sample"
    echo "$folder"
}
