#!/bin/sh
# pack.sh CONF STAGED OUT-DIR: packs the downloads of one build (the Linux
# archive and the Debian package, or the Windows zip and setup program) into
# OUT-DIR, from the components of its install rules that CPack staged in
# STAGED/archive and STAGED/deb. CONF is the build's packaging/pack.conf.
#
# The same commit gives the same bytes wherever, whenever and by whom it is
# packed: every time is the last commit's (SOURCE_DATE_EPOCH, unless given),
# every owner root, every order sorted, and umask, time zone and locale fixed.
set -eu
. "$1"
staged=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)

umask 022
export TZ=UTC LC_ALL=C
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct) \
        || { echo "pack.sh: $source has no commit to take the time of" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

# Windows programs are signed only when a release is given a certificate.
signing=""
signer=$source/packaging/windows/sign.sh
[ -z "$setup" ] || signing=${QUORINDEL_SIGN_PKCS12:-}
sign_program() {
    sh "$signer" "$1"
    touch -d "@$SOURCE_DATE_EPOCH" "$1"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# stage COMPONENT FOLDER: the staged component in FOLDER, its programs
# stripped of symbols and of the compiler's notes, its modes those of a
# umask of 022 whatever CPack's was, every time the commit's.
stage() {
    mkdir -p "$(dirname "$2")"
    cp -a "$staged/$1" "$2"
    find "$2" -type d -exec chmod 755 {} +
    find "$2" -type f -perm -u+x -exec chmod 755 {} +
    find "$2" -type f ! -perm -u+x -exec chmod 644 {} +
    [ -z "$strip" ] || find "$2" -type f -perm -u+x \
        -exec "$strip" --remove-section=.comment --remove-section=.note {} +
    find "$2" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

pack_archive() {
    stage archive "$work/archive"
    [ -z "$signing" ] || sign_program "$work/archive/$folder/Quorindel.exe"
    rm -f "$out/$archive"
    case $archive in
        *.tar.gz)
            tar -C "$work/archive" -cf - --sort=name --format=gnu --owner=0 --group=0 \
                --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" --clamp-mtime "$folder" \
                | gzip -9n > "$out/$archive" ;;
        *.zip)
            # -X: no owners or extra time stamps; zip's local time is UTC here.
            (cd "$work/archive" && find "$folder" | sort | zip -X -9 -q "$out/$archive" -@) ;;
    esac
}

# The Windows setup program installs what the zip holds; signing, its
# uninstaller is signed as makensis writes it, and the setup program last.
# A release that changes the sample keeps the one the setup shipped until
# then in packaging/windows/samples/, byte for byte, so that later setups
# still know it for no edit of the user's.
pack_setup() {
    rm -f "$out/$setup"
    # The shell that makensis runs it with finds the signer in its
    # environment: a path in the command would be read as NSIS's quoting.
    sign_command=""
    [ -z "$signing" ] || sign_command='sh "$QUORINDEL_SIGNER"'
    set --
    for sample in "$source"/packaging/windows/samples/*; do
        [ ! -f "$sample" ] || set -- "$@" "$sample"
    done
    QUORINDEL_SIGNER=$signer SIGN=$sign_command sh "$source/packaging/windows/make-setup.sh" \
        "$work/archive/$folder" "$version" "$publisher" "$setup_icon" "$out/$setup" "$@"
    [ -z "$signing" ] || sign_program "$out/$setup"
}

# The package is built from a staged tree in debian/quorindel, in the order
# that debhelper runs Debian's own tools: the conffiles (every file in /etc),
# the dependencies from dpkg-shlibdeps, the control file and Installed-Size
# from dpkg-gencontrol, then the md5sums of the files other than conffiles.
pack_deb() {
    mkdir -p "$work/deb/debian"
    cp "$source/packaging/debian/control" "$source/packaging/debian/changelog" "$work/deb/debian/"
    root=debian/quorindel
    stage deb "$work/deb/$root"
    (
        cd "$work/deb"
        export DEB_HOST_ARCH="$deb_arch"
        mkdir "$root/DEBIAN"
        (cd "$root" && find etc -type f | sed 's|^|/|' | sort > DEBIAN/conffiles)
        # The options, one word each whatever the sysroot's path holds.
        set --
        if [ -n "$sysroot" ]; then
            multiarch=$(dpkg-architecture -a"$deb_arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
            set -- "--admindir=$sysroot/var/lib/dpkg" "-l$sysroot/lib/$multiarch" "-l$sysroot/usr/lib/$multiarch"
        fi
        find "$root" -type f -perm -u+x -exec dpkg-shlibdeps "$@" {} +
        dpkg-gencontrol -pquorindel -P"$root"
        cd "$root"
        find . -path ./DEBIAN -prune -o -path ./etc -prune -o -type f -print \
            | sed 's|^\./||' | sort | xargs md5sum > DEBIAN/md5sums
    )
    dpkg-deb --root-owner-group --threads-max=1 -Zxz --build "$work/deb/$root" "$out/$deb" >/dev/null
}

pack_archive
[ -z "$setup" ] || pack_setup
[ -z "$deb" ] || pack_deb
