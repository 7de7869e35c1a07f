#!/bin/bash
# hardening.sh PROGRAM LIST: the program and our own code in it (the objects
# and libraries that LIST names, one a line) are built hardened. Every C++
# unit of ours was compiled with UNIT_FLAGS (the stack protector; on Linux
# also stack clash and control-flow protection), and some function of ours
# calls the stack protector. A Linux program is position-independent with
# full RELRO (BIND_NOW). On Windows the program has 64-bit ASLR, DEP and
# Terminal Server awareness, claims Windows 7 (6.1) as the oldest system,
# and carries no link time. OBJDUMP, NM and READELF are the build's tools.
set -euo pipefail
program=$1
mapfile -t own_code <"$2"
read -ra unit_flags <<<"$UNIT_FLAGS"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

producers=$("$OBJDUMP" --dwarf=info "${own_code[@]}" | sed -n 's/.*DW_AT_producer *: *\(([^)]*): *\)\?//p' | grep '^GNU C++')
[ -n "$producers" ] || fail "no C++ unit with debug information in $2"
for flag in "${unit_flags[@]}"; do
    unhardened=$(grep -v -e " $flag\( \|=\|$\)" <<<"$producers" || true)
    [ -z "$unhardened" ] || fail "units built without $flag: $unhardened"
done
"$NM" "${own_code[@]}" 2>/dev/null | grep ' U __stack_chk_fail$' >/dev/null \
    || fail "no function of ours calls the stack protector"
echo "$(wc -l <<<"$producers") units of ours with: ${unit_flags[*]}"

if [[ $program == *.exe ]]; then
    header=$("$OBJDUMP" -p "$program")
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
    dynamic=$("$READELF" -d "$program")
    grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "$program is not BIND_NOW"
    grep -qE '\(FLAGS_1\).*PIE' <<<"$dynamic" || fail "$program is not position-independent"
    "$READELF" -lW "$program" | grep '^ *GNU_RELRO' >/dev/null || fail "$program has no RELRO segment"
    echo "$(basename "$program"): PIE, RELRO, BIND_NOW"
fi
