#!/bin/bash
# The Debian package: lintian finds no error or warning; its control data,
# size, conffile, documents, menu entry and icon are in order; and unpacked
# into a scratch root, its absolute links pointed into that root, the
# command on PATH starts the program in /opt, which reads the conffile in
# /etc through the link beside itself.
. "$(dirname "$0")/../e2e/lib.sh"

package=$DIST/quorindel_${VERSION}_${DEB_ARCH}.deb
root=$WORK/root
dpkg-deb -x "$package" "$root"

lintian -EviIL +pedantic --tag-display-limit 0 --fail-on error,warning "$package" \
    || fail "lintian found errors or warnings"

control=$(dpkg-deb -I "$package" control)
echo "$control"
field() { sed -n "s/^$1: //p" <<<"$control"; }
[ "$(field Package)" = quorindel ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "version: $(field Version)"
[ "$(field Architecture)" = "$DEB_ARCH" ] || fail "architecture: $(field Architecture)"
[ -n "$(field Homepage)" ] || fail "no Homepage"
latest=$(zcat "$root/usr/share/doc/quorindel/changelog.gz" | sed -n 1p)
[[ $latest == "quorindel ($VERSION) "* ]] || fail "the changelog's latest entry is not version $VERSION: $latest"
# Every library the program links comes from a package it depends on.
. "$(dirname "$0")/linked.sh"
depends=$(field Depends | sed 's/ ([^)]*)//g; s/, /\n/g')
program=$root/opt/quorindel/Quorindel
linked=$(linked_packages "$program")
while read -r soname owner; do
    grep -qFx "$owner" <<<"$depends" || fail "$soname ($owner) is missing from Depends: $(field Depends)"
done <<<"$linked"
sections=$(readelf -SW "$program")
! grep -qE ' \.(comment|symtab) ' <<<"$sections" || fail "the program keeps its symbols or .comment"

# Installed-Size as dpkg-gencontrol counts it: KiB per file rounded up, one
# per folder and link, here one more each for DEBIAN and its conffiles list.
counted=$(dpkg-deb -c "$package" | awk '
    /^-/ {kib += int(($3 + 1023) / 1024)}
    /^[dl]/ {kib++}
    END {print kib + 2}')
[ "$(field Installed-Size)" = "$counted" ] || fail "Installed-Size $(field Installed-Size), not $counted"

conffiles=$(dpkg-deb -I "$package" conffiles)
[ "$conffiles" = /etc/quorindel/Quorindel.txt ] || fail "conffiles: $conffiles"
cmp -s "$root/etc/quorindel/Quorindel.txt" "$SAMPLE" || fail "the conffile is not the sample"
for page in usr/share/man/man1/quorindel.1.gz usr/share/man/ru/man1/quorindel.1.gz; do
    zcat "$root/$page" | grep -F /etc/quorindel/Quorindel.txt >/dev/null || fail "$page does not name the data file"
done

entry=$root/usr/share/applications/quorindel.desktop
report=$(desktop-file-validate "$entry") || fail "desktop-file-validate: $report"
! grep -qE ': (error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
[ "$(sed -n 's/^Name=//p' "$entry")" = "Алгоритм 3" ] || fail "menu entry's name"
grep -q '^Keywords=.' "$entry" && grep -q '^Keywords\[ru\]=.' "$entry" || fail "menu entry without Keywords"
main_categories=$(sed -n 's/^Categories=//p' "$entry" | tr ';' '\n' \
    | grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$main_categories" = 1 ] || fail "menu entry in $main_categories main categories"
command=$(sed -n 's/^Exec=//p' "$entry")
# The menu icon at every size a desktop takes, and no other.
icon_name=$(sed -n 's/^Icon=//p' "$entry")
sizes=$(cd "$root/usr/share/icons/hicolor" && ls -d -- */ | tr -d / | sort -n | tr '\n' ' ')
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] || fail "menu icons at $sizes"
for size in $sizes; do
    icon=$root/usr/share/icons/hicolor/$size/apps/$icon_name.png
    [ "$(identify -format '%m %wx%h' "$icon")" = "PNG $size" ] || fail "icon $icon is no $size PNG"
done

# expect_link LINK TARGET: LINK is an absolute link to TARGET; it is then
# pointed at TARGET in the scratch root.
expect_link() {
    [ "$(readlink "$root/$1")" = "$2" ] || fail "$1 links to '$(readlink "$root/$1")', not $2"
    ln -sfn "$root$2" "$root/$1"
}
expect_link "usr/bin/$command" /opt/quorindel/Quorindel
expect_link opt/quorindel/Quorindel.txt /etc/quorindel/Quorindel.txt

# The user's data in the conffile; a data file beside the command would end
# the program with a warning box.
data=$(data_file edited.txt '4 1\n2 6\n')
cp "$data" "$root/etc/quorindel/Quorindel.txt"
printf '3 -2 4\n' > "$root/usr/bin/$command.txt"
start_x
run_app "$root/usr/bin/$command"
window=$(app_window)
expect_chart "$window" 858 457 "$data"
# The desktop ties the window to its menu entry by the window's class.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[ "$class" = "$(sed -n 's/^StartupWMClass=//p' "$entry")" ] \
    || fail "the window's class '$class' is not the menu entry's StartupWMClass"
"$XCLOSE" "$window"
expect_exit 0
echo "deb: lintian clean, control data, size, conffile and menu entry in order;" \
     "$command showed the chart of the data in /etc"
