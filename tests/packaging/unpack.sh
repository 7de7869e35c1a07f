# unpacked ARCHIVE PROGRAM: unpacks a .tar.gz or .zip download where the path
# has spaces and Cyrillic letters, checks that it holds one folder with
# PROGRAM, the sample data and the README, and prints that folder. Needs
# lib.sh of the end-to-end tests, VERSION and SAMPLE.
unpacked() {
    local archive=$1 program=$2 names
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
    files=$(cd "$folder" && find . -mindepth 1 | sort | tr '\n' ' ')
    [ "$files" = "./$program ./Quorindel.txt ./README " ] || fail "$archive holds: $files"
    cmp -s "$folder/Quorindel.txt" "$SAMPLE" || fail "Quorindel.txt is not the sample"
    echo "$folder"
}
