#!/bin/bash
# hardening.sh PROGRAM LIST: the program and our own code in it (the objects
# and libraries that LIST names, one a line) are built hardened. Every C++ unit of ours has the
# stack protector, and some function of ours calls it. On Linux the units
# also have stack clash and control-flow protection, and the program is
# position-independent with full RELRO (BIND_NOW). On Windows the program
# has 64-bit ASLR, DEP and Terminal Server awareness, claims Windows 7 (6.1)
# as the oldest system, and carries no link time.
set -euo pipefail
program=$1
mapfile -t own_code <"$2"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

case $program in
    *.exe)
        tools=x86_64-w64-mingw32-
        unit_flags=(-fstack-protector-strong) ;;
    *)
        tools=
        unit_flags=(-fstack-protector-strong -fstack-clash-protection -fcf-protection) ;;
esac

producers=$("${tools}objdump" --dwarf=info "${own_code[@]}" | sed -n 's/.*DW_AT_producer *: *\(([^)]*): *\)\?//p' | grep '^GNU C++')
[ -n "$producers" ] || fail "no C++ unit with debug information in $2"
for flag in "${unit_flags[@]}"; do
    unhardened=$(grep -v -e " $flag\( \|=\|$\)" <<<"$producers" || true)
    [ -z "$unhardened" ] || fail "units built without $flag: $unhardened"
done
"${tools}nm" "${own_code[@]}" 2>/dev/null | grep ' U __stack_chk_fail$' >/dev/null \
    || fail "no function of ours calls the stack protector"
echo "$(wc -l <<<"$producers") units of ours with: ${unit_flags[*]}"

if [ -n "$tools" ]; then
    header=$("${tools}objdump" -p "$program")
    for characteristic in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE; do
        grep -qx "[[:space:]]*$characteristic" <<<"$header" || fail "$program is not $characteristic"
    done
    field() { awk -v name="$1" '$1 == name {print $2}' <<<"$header"; }
    versions="$(field MajorSubsystemVersion).$(field MinorSubsystemVersion) $(field MajorOSystemVersion).$(field MinorOSystemVersion)"
    [ "$versions" = "6.1 6.1" ] || fail "subsystem and system versions: $versions, not 6.1 6.1"
    # TimeDateStamp, 8 bytes into the PE header, whose offset is at 0x3c.
    pe_header=$(od -An -tu4 -j60 -N4 "$program" | tr -d ' ')
    stamp=$(od -An -tu4 -j$((pe_header + 8)) -N4 "$program" | tr -d ' ')
    [ "$stamp" = 0 ] || fail "$program carries a link time: $stamp"
    echo "$(basename "$program"): HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE, Windows 6.1, no time stamp"
else
    dynamic=$(readelf -d "$program")
    grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "$program is not BIND_NOW"
    grep -qE '\(FLAGS_1\).*PIE' <<<"$dynamic" || fail "$program is not position-independent"
    readelf -lW "$program" | grep '^ *GNU_RELRO' >/dev/null || fail "$program has no RELRO segment"
    echo "$(basename "$program"): PIE, RELRO, BIND_NOW"
fi
