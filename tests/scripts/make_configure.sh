#!/bin/bash
# Plain make builds, and the Makefile's builds are configured with the
# options of the make that runs them, each time: an option given later
# counts, and one left out is gone, for the Linux, Windows and arm64 builds
# alike. It runs in a checkout whose path holds a space and what else a
# shell might read (an apostrophe, $, &, parentheses), with a project of
# its own in place of ours that writes down what CMake was given, and no
# package step.
set -euo pipefail
makefile=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Nothing from the make that runs the tests.
unset MAKEFLAGS MFLAGS MAKELEVEL BUILD WINDOWS_BUILD ARM64_BUILD CMAKE_OPTIONS
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

tree="$WORK/it's a (1), \$5 & Кириллица checkout"
mkdir -p "$tree/scripts" "$tree/cmake"
cp "$makefile" "$tree/Makefile"
printf '#!/bin/sh\n' > "$tree/scripts/install-deps"
printf '#!/bin/sh\nmkdir -p "$1/root"\n' > "$tree/scripts/arm64-sysroot"
touch "$tree/cmake/mingw-w64.cmake" "$tree/cmake/aarch64-linux-gnu.cmake"
cat > "$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
file(WRITE ${CMAKE_BINARY_DIR}/given
     "X=[${X}] NATIVE_BUILD=[${NATIVE_BUILD}] CMAKE_SYSROOT=[${CMAKE_SYSROOT}]")
EOF

# GOAL (none: plain make builds) | CMAKE_OPTIONS | FOLDER | WHAT CMAKE WAS GIVEN
# (;-separated, each must be in it)
while IFS='|' read -r goal options folder given; do
    make -C "$tree" ${goal:+"$goal"} "CMAKE_OPTIONS=$options" >/dev/null || fail "make $goal $options"
    seen=$(cat "$tree/$folder/given" 2>/dev/null) || fail "make $goal: $folder was not configured"
    echo "make $goal CMAKE_OPTIONS=$options: $seen"
    IFS=';' read -ra expected <<<"$given"
    for word in "${expected[@]}"; do
        [[ "$seen" == *"$word"* ]] || fail "make $goal CMAKE_OPTIONS=$options: no '$word' in '$seen'"
    done
done <<EOF
build|-DX=1|build|X=[1]
build||build|X=[]
|-DX=3|build|X=[3]
windows|-DX=1|build-windows|X=[1];NATIVE_BUILD=[$tree/build]
windows|-DX=2|build-windows|X=[2]
windows||build-windows|X=[]
arm64|-DX=1|build-arm64|X=[1];CMAKE_SYSROOT=[$tree/build-arm64/sysroot/root];NATIVE_BUILD=[$tree/build]
arm64|-DX=2|build-arm64|X=[2]
EOF
echo "make: every build configured with the options given, each time"
