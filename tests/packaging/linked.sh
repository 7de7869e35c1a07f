# loaded_libraries PROGRAM: what the loader lists PROGRAM to load, as ldd
# prints it. A cross-built program runs through PROGRAM_LAUNCHER, words
# quoted for the shell (qemu-user, which hands the loader its environment
# with -E).
loaded_libraries() {
    local launcher
    eval "launcher=(${PROGRAM_LAUNCHER:-})"
    if [ ${#launcher[@]} -gt 0 ]; then
        "${launcher[@]}" -E LD_TRACE_LOADED_OBJECTS=1 "$1"
    else
        ldd "$1"
    fi
}

# linked_packages PROGRAM: prints "SONAME PACKAGE" for each shared library
# that PROGRAM links, PACKAGE being the Debian package that holds it: one of
# this machine's, or of the cross build's SYSROOT, which has a dpkg database
# of its own. Needs fail().
linked_packages() {
    local libraries soname path owner
    libraries=$(loaded_libraries "$1")
    local sysroot=${SYSROOT:-}
    local dpkg=(dpkg)
    [ -z "$sysroot" ] || dpkg=(dpkg --admindir="$sysroot/var/lib/dpkg")
    for soname in $(objdump -p "$1" | awk '$1 == "NEEDED" {print $2}'); do
        # The loader is listed by its path alone ("/lib/ld-linux-aarch64.so.1 (0x…)").
        path=$(awk -v soname="$soname" '$1 == soname {print $3}
            $1 ~ "/" soname "$" {print $1}' <<<"$libraries")
        [ -n "$path" ] || fail "the loader does not list $soname"
        # Merged /usr: dpkg knows a library under one of its two paths.
        owner=$({ "${dpkg[@]}" -S "$sysroot$path" 2>/dev/null || "${dpkg[@]}" -S "$sysroot/usr$path" 2>/dev/null; } | cut -d: -f1)
        [ -n "$owner" ] || fail "no package holds $soname ($path)"
        echo "$soname $owner"
    done
}
