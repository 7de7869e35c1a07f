#!/bin/bash
# reproducible.sh REPOSITORY: two clones of the repository's commit, one on
# disk and one on a tmpfs, at paths of different lengths, the second's with
# spaces, each cloned and packed by `make dist` one after the other with its
# own umask, time zone and locale, give the same bytes: the downloads (their
# SHA256SUMS), the Linux programs (x86-64 and arm64) as shipped and as built,
# and the Windows program. Only what the downloads need is built, at low
# priority beside the other tests.
set -euo pipefail
repository=$1
disk=$(mktemp -d)
memory=$(mktemp -d)
cleanup() {
    umount "$memory" 2>/dev/null || true
    rm -rf "$disk" "$memory"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A tmpfs of its own where root may mount one, else one in /dev/shm.
if ! mount -t tmpfs -o size=2g tmpfs "$memory" 2>/dev/null; then
    rmdir "$memory"
    memory=$(mktemp -d -p /dev/shm)
fi
[ "$(stat -f -c %T "$memory")" = tmpfs ] || fail "$memory is not on a tmpfs"

commit=$(git -C "$repository" rev-parse HEAD)

# checksums FOLDER UMASK TZ LOCALE: clones the commit into FOLDER, makes its
# downloads there and prints the checksums to compare.
checksums() {
    local folder=$1
    (
        umask "$2"
        export TZ=$3 LC_ALL=$4
        # Nothing from the make that runs the tests, and no given time.
        unset SOURCE_DATE_EPOCH MAKEFLAGS MFLAGS MAKELEVEL BUILD WINDOWS_BUILD CMAKE_OPTIONS
        git clone -q "$repository" "$folder"
        cd "$folder"
        git checkout -q "$commit"
        nice -n 19 make dist CMAKE_OPTIONS=-DBUILD_TESTING=OFF >"$folder.log" 2>&1
    ) || { tail -n 40 "$folder.log" >&2; fail "make dist failed in $folder"; }
    cd "$folder/dist"
    sha256sum -c --quiet SHA256SUMS >&2 || fail "SHA256SUMS does not match the downloads"
    cd ..
    cat dist/SHA256SUMS
    local tarball
    for tarball in dist/quorindel-*-linux-*.tar.gz; do
        tar -xzOf "$tarball" --wildcards '*/Quorindel' | sha256sum | sed "s|-\$|Quorindel in $(basename "$tarball")|"
    done
    sha256sum build/Quorindel build-windows/Quorindel.exe build-arm64/Quorindel
}

started=$SECONDS
first=$(checksums "$disk/quorindel" 022 UTC0 C.UTF-8)
second=$(checksums "$memory/another/much longer/path/to the second/clone" 077 XYZ-13:45 C)
echo "first clone, on $(df --output=fstype "$disk" | tail -n1):"
echo "$first"
echo "second clone, on tmpfs:"
echo "$second"
[ "$first" = "$second" ] || fail "the two builds differ: $(diff <(echo "$first") <(echo "$second") || true)"
[ "$(wc -l <<<"$first")" = 10 ] || fail "expected the checksums of five downloads, two programs shipped and three built"
echo "the same bytes from both clones, built in $((SECONDS - started)) s"
