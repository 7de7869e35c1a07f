#!/bin/sh
# exe_imports.sh PROGRAM.exe VERSION LICENSE: the program is a GUI program
# that needs no DLL beyond those every Windows has, and carries its icon,
# version and the licence's copyright.
set -eu
exe=$1
version=$2
copyright=$(grep '^Copyright ' "$3")
objdump=x86_64-w64-mingw32-objdump
imports=$($objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'a-z' 'A-Z' | sort)
echo "imports:" $imports
for dll in $imports; do
    case $dll in
        KERNEL32.DLL|USER32.DLL|GDI32.DLL|MSVCRT.DLL|ADVAPI32.DLL|SHELL32.DLL) ;;
        *) echo "FAIL: imports $dll, which Windows does not ship" >&2; exit 1 ;;
    esac
done
$objdump -p "$exe" | grep -q 'Subsystem.*(Windows GUI)' || { echo "FAIL: not a GUI program" >&2; exit 1; }

# The resources as windres reads them back.
resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
expect() { # TEXT WHAT
    printf "%s\n" "$resources" | grep -qF "$1" || { echo "FAIL: no $2 among the resources" >&2; exit 1; }
}
expect '"MAINICON" 14 /* RT_GROUP_ICON */' "MAINICON icon"
expect '"\040\040\020\000", 1, 4,' "32 x 32, 16-colour icon image"
expect '"ProductName", "Quorindel"' "product name"
expect "\"ProductVersion\", \"$version\"" "product version $version"
expect "\"FileVersion\", \"$version\"" "file version $version"
expect "\"LegalCopyright\", \"$copyright\"" "copyright"
echo "resources: MAINICON (32 x 32, 16 colours) and VERSIONINFO $version"

# The icon at every size Windows picks from 100 % to 400 %, 16 colours each
# but for the 256 x 256 PNG. Their pixels are the icon writer's unit test's.
expect '0, 1, 8,	 /* Has 8 elements.  */' "8 icon images"
for size in 020 030 040 060 100 140 200; do
    expect "\"\\$size\\$size\\020\\000\", 1, 4," "$((0$size)) x $((0$size)), 16-colour icon image"
done
expect '"\000\000\000\000", 1, 24,' "256 x 256 icon image"
expect '0x474e5089L' "PNG icon image"
echo "icon images: 16, 24, 32, 48, 64, 96, 128 and 256 (PNG) pixels square"
