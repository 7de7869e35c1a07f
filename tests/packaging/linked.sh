# linked_packages PROGRAM: prints "SONAME PACKAGE" for each shared library
# that PROGRAM links, PACKAGE being the Debian package that holds it. Needs
# fail().
linked_packages() {
    local libraries soname path owner
    libraries=$(ldd "$1")
    for soname in $(objdump -p "$1" | awk '$1 == "NEEDED" {print $2}'); do
        path=$(awk -v soname="$soname" '$1 == soname {print $3}' <<<"$libraries")
        # Merged /usr: dpkg knows a library under one of its two paths.
        owner=$({ dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null; } | cut -d: -f1)
        [ -n "$owner" ] || fail "no package holds $soname ($path)"
        echo "$soname $owner"
    done
}
