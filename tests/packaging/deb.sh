#!/bin/bash
# The Debian package, unpacked into a scratch root: its control data, its
# menu entry and icon, and the program started through the command on PATH,
# reading the data beside the real program.
. "$(dirname "$0")/../e2e/lib.sh"

package=$DIST/quorindel_${VERSION}_amd64.deb
root=$WORK/root
dpkg-deb -x "$package" "$root"

control=$(dpkg-deb -I "$package" control)
echo "$control"
field() { sed -n "s/^$1: //p" <<<"$control"; }
[ "$(field Package)" = quorindel ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "architecture: $(field Architecture)"
# Every library the program links comes from a package it depends on.
depends=$(field Depends | sed 's/ ([^)]*)//g; s/, /\n/g')
program=$root/opt/quorindel/Quorindel
libraries=$(ldd "$program")
for soname in $(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}'); do
    path=$(awk -v soname="$soname" '$1 == soname {print $3}' <<<"$libraries")
    # Merged /usr: dpkg knows a library under one of its two paths.
    owner=$({ dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null; } | cut -d: -f1)
    [ -n "$owner" ] || fail "no package holds $soname ($path)"
    grep -qFx "$owner" <<<"$depends" || fail "$soname ($owner) is missing from Depends: $(field Depends)"
done
conffiles=$(dpkg-deb -I "$package" conffiles)
[ "$conffiles" = /opt/quorindel/Quorindel.txt ] || fail "conffiles: $conffiles"

entry=$root/usr/share/applications/quorindel.desktop
report=$(desktop-file-validate "$entry") || fail "desktop-file-validate: $report"
! grep -qE ': (error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
[ "$(sed -n 's/^Name=//p' "$entry")" = "Алгоритм 3" ] || fail "menu entry's name"
command=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$root/usr/bin/$command" ] || fail "the menu entry runs '$command', which the package lacks"
icon=$root/usr/share/icons/hicolor/32x32/apps/$(sed -n 's/^Icon=//p' "$entry").png
[ "$(identify -format '%m %wx%h' "$icon")" = "PNG 32x32" ] || fail "icon $icon is no 32 x 32 PNG"

# A data file beside the command would end the program with a warning box.
printf '3 -2 4\n' > "$root/usr/bin/$command.txt"
start_x
run_app "$root/usr/bin/$command"
window=$(app_window)
expect_chart "$window" 858 457 "$SAMPLE"
"$XCLOSE" "$window"
expect_exit 0
echo "deb: control data, menu entry and icon in order; $command showed the sample's chart"
