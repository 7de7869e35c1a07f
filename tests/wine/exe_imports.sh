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
        KERNEL32.DLL|USER32.DLL|GDI32.DLL|MSVCRT.DLL|ADVAPI32.DLL|SHELL32.DLL|OLE32.DLL) ;;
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

# The manifest: aware of each monitor's density, so that Windows does not
# stretch the window; run as the user; known to every Windows from 7 on; the
# classic controls.
manifest=$(printf "%s\n" "$resources" | sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END/p')
[ -n "$manifest" ] || { echo "FAIL: no manifest (RT_MANIFEST 1) among the resources" >&2; exit 1; }
in_manifest() { # TEXT WHAT
    printf "%s\n" "$manifest" | grep -qF "$1" || { echo "FAIL: the manifest lacks $2" >&2; exit 1; }
}
in_manifest '>true/pm</dpiAware>' "dpiAware true/pm"
in_manifest '>PerMonitorV2, PerMonitor</dpiAwareness>' "dpiAwareness PerMonitorV2, PerMonitor"
in_manifest 'level=""asInvoker""' "the asInvoker level"
in_manifest '>true</longPathAware>' "longPathAware"
for os in "35138b9a-5d96-4fbd-8e2d-a2440225f93a 7" "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 8" \
          "1f676c76-80e1-4239-95bb-83d0f6d0da78 8.1" "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a 10 and 11"; do
    in_manifest "Id=\"\"{${os%% *}}\"\"" "Windows ${os#* } among the supported systems"
done
if printf "%s\n" "$manifest" | grep -qi 'Common-Controls'; then
    echo "FAIL: the manifest asks for Common Controls" >&2; exit 1
fi
# The density functions newer Windows added are looked up as the program
# runs, so that it still starts on Windows 7.
dpi_imports=$($objdump -p "$exe" | grep -i 'dpi' || true)
[ -z "$dpi_imports" ] || { echo "FAIL: imports DPI functions: $dpi_imports" >&2; exit 1; }
echo "manifest: per-monitor DPI aware, asInvoker, Windows 7 to 11, classic controls; no DPI function imported"
# The icon at every size Windows picks from 100 % to 400 %, 16 colours each
# but for the 256 x 256 PNG. Their pixels are the icon writer's unit test's.
expect '0, 1, 8,	 /* Has 8 elements.  */' "8 icon images"
for size in 020 030 040 060 100 140 200; do
    expect "\"\\$size\\$size\\020\\000\", 1, 4," "$((0$size)) x $((0$size)), 16-colour icon image"
done
expect '"\000\000\000\000", 1, 24,' "256 x 256 icon image"
expect '0x474e5089L' "PNG icon image"
echo "icon images: 16, 24, 32, 48, 64, 96, 128 and 256 (PNG) pixels square"
