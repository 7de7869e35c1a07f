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
