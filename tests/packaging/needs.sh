#!/bin/bash
# needs.sh PROGRAM README: the program asks the C library, the C++ library
# and GCC's runtime for no newer version than README names (GLIBC_2.34 and
# the like), and README names the Debian package of every shared library it
# links.
set -euo pipefail
program=$1
readme=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

needs=$(objdump -T "$program" | grep -oE '\((GLIBC|GLIBCXX|CXXABI|GCC)_[0-9.]+\)' | tr -d '()' | sort -u)
for library in GLIBC GLIBCXX CXXABI GCC; do
    newest=$(grep "^${library}_" <<<"$needs" | sort -V | tail -n1 || true)
    named=$(grep -oE "\b${library}_[0-9.]*[0-9]" "$readme" | sort -u || true)
    [ "$(wc -l <<<"$named")" = 1 ] && [ -n "$named" ] || fail "README names ${named:-no} $library version"
    [ "$(printf '%s\n' "$newest" "$named" | sort -V | tail -n1)" = "$named" ] \
        || fail "the program needs $newest; README says at most $named"
    echo "needs ${newest:-no $library version}, at most $named"
done

. "$(dirname "$0")/linked.sh"
linked=$(linked_packages "$program")
while read -r soname owner; do
    grep -qF "\`$owner\`" "$readme" || fail "README does not name $owner, which holds $soname"
    echo "links $soname from $owner"
done <<<"$linked"
