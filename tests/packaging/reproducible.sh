#!/bin/bash
# reproducible.sh REPOSITORY NATIVE-BUILD: two unlike builds of the
# repository's commit give the same bytes: the downloads (their SHA256SUMS),
# the Linux programs (x86-64 and arm64) as shipped and as built, the
# Windows program and the web one. One is the tree's own: NATIVE-BUILD and
# its cross builds where make dist puts them (build, build-windows,
# build-arm64 and build-web in the tree), built with their tests, packed
# here. The other is a clone on a tmpfs, at a path of another length that
# holds spaces and what else a shell or a compiler's options might split at,
# made by `make dist`
# without tests, with another umask, time zone and locale, at low priority
# beside the other tests. Where the tree cannot stand for its commit
# (changes not committed, builds elsewhere, missing or of another type than
# make dist's), a second clone on disk takes its place.
set -euo pipefail
repository=$(realpath "$1")
native=$(realpath "$2")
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
builds=("$repository/build" "$repository/build-windows" "$repository/build-arm64" "$repository/build-web")

# Why the tree's builds cannot stand for its commit; nothing if they can.
unfit_tree() {
    local changes build
    changes=$(git -C "$repository" status --porcelain)
    if [ -n "$changes" ]; then
        echo "changes not committed: $(head -n3 <<<"$changes" | tr '\n' ' ')"
        return
    fi
    # Their programs name their sources from the tree's top, as the clone's.
    [ "$native" = "${builds[0]}" ] || { echo "this build is not the tree's build/"; return; }
    local type=RelWithDebInfo
    for build in "${builds[@]}"; do
        [ "$build" = "${builds[3]}" ] && type=Release  # the web build's
        grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$build/CMakeCache.txt" 2>/dev/null \
            || { echo "$build is no $type build, as make dist makes"; return; }
    done
}

# checksums DIST NATIVE WINDOWS ARM64 WEB: prints the checksums to compare:
# of the downloads in DIST, the Linux programs in them, and those built.
checksums() {
    local dist=$1 tarball
    (cd "$dist" && sha256sum -c --quiet SHA256SUMS >&2) || fail "SHA256SUMS does not match the downloads"
    cat "$dist/SHA256SUMS"
    for tarball in "$dist"/quorindel-*-linux-*.tar.gz; do
        tar -xzOf "$tarball" --wildcards '*/Quorindel' | sha256sum | sed "s|-\$|Quorindel in $(basename "$tarball")|"
    done
    sha256sum < "$2/Quorindel" | sed 's|-$|built Quorindel|'
    sha256sum < "$3/Quorindel.exe" | sed 's|-$|built Quorindel.exe|'
    sha256sum < "$4/Quorindel" | sed 's|-$|built arm64 Quorindel|'
    sha256sum < "$5/site/Quorindel.wasm" | sed 's|-$|built Quorindel.wasm|'
}

# clone FOLDER UMASK TZ LOCALE: clones the commit into FOLDER, makes its
# downloads there and prints the checksums to compare.
clone() {
    local folder=$1
    (
        umask "$2"
        export TZ=$3 LC_ALL=$4
        # Nothing from the make that runs the tests, and no given time.
        unset SOURCE_DATE_EPOCH MAKEFLAGS MFLAGS MAKELEVEL BUILD WINDOWS_BUILD ARM64_BUILD WEB_BUILD CMAKE_OPTIONS
        git clone -q "$repository" "$folder"
        cd "$folder"
        git checkout -q "$commit"
        nice -n 19 make dist CMAKE_OPTIONS=-DBUILD_TESTING=OFF >"$folder.log" 2>&1
    ) || { tail -n 40 "$folder.log" >&2; fail "make dist failed in $folder"; }
    checksums "$folder/dist" "$folder/build" "$folder/build-windows" "$folder/build-arm64" "$folder/build-web"
}

# own_builds: packs the tree's own builds as make dist does, staged apart
# from the packing that other tests do there, and prints the checksums to
# compare.
own_builds() {
    local build dist=$disk/dist
    mkdir -p "$dist"
    for build in "${builds[@]}"; do
        (cd "$build" && env -u SOURCE_DATE_EPOCH nice -n 19 cpack -B "$disk/packing/$(basename "$build")" \
             -D CPACK_OUTPUT_FILE_PREFIX="$dist" >"$disk/cpack.log" 2>&1) \
            || { tail -n 40 "$disk/cpack.log" >&2; fail "cpack failed in $build"; }
    done
    rm -f "$dist"/*.json
    (cd "$dist" && sha256sum -- * > SHA256SUMS)
    checksums "$dist" "${builds[@]}"
}

# The clone's settings unlike the tree's, which the make running this had.
if [ "$(umask)" = 0077 ]; then clone_umask=022; else clone_umask=077; fi
if [ "${LC_ALL:-}" = C ]; then clone_locale=C.UTF-8; else clone_locale=C; fi

started=$SECONDS
unfit=$(unfit_tree)
if [ -z "$unfit" ]; then
    first_name="the tree's own builds, with tests, in $repository"
    first=$(own_builds)
else
    first_name="a clone on $(df --output=fstype "$disk" | tail -n1), in place of the tree ($unfit)"
    first=$(clone "$disk/quorindel" "$(umask)" "${TZ:-UTC0}" "${LC_ALL:-C.UTF-8}")
fi
# Its path holds what a folder's name may: a download's "(1)", a comma, an
# apostrophe, $ and & that a shell would read, Cyrillic letters.
second=$(clone "$memory/another/much longer/path/it's (1), \$5 & Кириллица/to the/clone" "$clone_umask" \
    XYZ-13:45 "$clone_locale")
echo "first, $first_name:"
echo "$first"
echo "second, a clone on tmpfs without tests, umask $clone_umask, TZ XYZ-13:45, LC_ALL $clone_locale:"
echo "$second"
[ "$first" = "$second" ] || fail "the two builds differ: $(diff <(echo "$first") <(echo "$second") || true)"
[ "$(wc -l <<<"$first")" = 13 ] || fail "expected the checksums of seven downloads, two programs shipped and four built"
echo "the same bytes from both, made in $((SECONDS - started)) s"
