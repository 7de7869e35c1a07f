#!/bin/bash
# The Linux archive: one folder with the licences of the program and of FLTK
# built into it, unpacked where the path has spaces and Cyrillic letters,
# whose program shows the sample's chart there and needs no library beyond
# what every X11 desktop has.
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/unpack.sh"

folder=$(unpacked "$DIST/quorindel-$VERSION-linux-$ARCH.tar.gz" "$SAMPLE" \
         Quorindel Quorindel.txt README LICENSE licenses/FLTK licenses/LGPL-2)
grep -q '^MIT License$' "$folder/LICENSE" || fail "LICENSE is not the MIT licence"
grep -q 'Static linking of applications' "$folder/licenses/FLTK" || fail "licenses/FLTK lacks its exception"

# The program's own needs (C and C++ runtime, X11 with Xft and fontconfig),
# then what those libraries need in turn.
. "$(dirname "$0")/linked.sh"
libraries=$(loaded_libraries "$folder/Quorindel")
echo "$libraries"
! grep -q 'not found' <<<"$libraries" || fail "missing libraries"
unexpected=$(awk '{print $1}' <<<"$libraries" | grep -vE '^(linux-vdso\.so\.1|/lib64/ld-linux-x86-64\.so\.2|/lib/ld-linux-aarch64\.so\.1|lib(c|m|stdc\+\+|gcc_s)\.so\.[0-9]+|libX(11|ext|ft|render|fixes|cursor|inerama)\.so\.[0-9]+|libfontconfig\.so\.1|libfreetype\.so\.6|libexpat\.so\.1|libxcb\.so\.1|libX(au|dmcp)\.so\.6|libbsd\.so\.0|libmd\.so\.0|libz\.so\.1|libpng16\.so\.16|libbrotli(common|dec)\.so\.1)$' || true)
[ -z "$unexpected" ] || fail "libraries outside the X11 desktop's: $unexpected"

start_x
run_app "$folder/Quorindel"
window=$(app_window)
expect_chart "$window" 858 457 "$SAMPLE"
"$XCLOSE" "$window"
expect_exit 0
echo "tarball: unpacked under '$(dirname "$folder")', sample chart shown, exit code 0"
