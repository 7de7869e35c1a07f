#!/bin/bash
# scripts/install-deps on a machine without apt: it names what the asked
# goal lacks, and fails only then; with apt it names the packages it is
# about to install. Each case runs it with PATH holding only the commands
# given, links to this machine's.
set -euo pipefail
script=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

build_commands="sh pkg-config cmake c++ make fltk-config"
check_commands="$build_commands Xvfb xdotool xprop xwd xrdb convert compare identify strace"

# bin_with CASE "COMMANDS": a folder of links to these commands of this
# machine, for PATH.
bin_with() {
    local bin=$WORK/$1/bin
    mkdir -p "$bin"
    for c in $2; do
        ln -sf "$(command -v "$c")" "$bin/$c"
    done
    echo "$bin"
}

# run CASE "COMMANDS" GOAL...: install-deps with only COMMANDS on PATH; its
# output in $output, its exit code in $code.
run() {
    local bin
    bin=$(bin_with "$1" "$2")
    shift 2
    code=0
    output=$(PATH=$bin sh "$script" "$@" 2>&1) || code=$?
}

# CASE | COMMANDS | GOAL | EXIT CODE | NAMED (each must be in the output) | NOT NAMED
while IFS='|' read -r case commands goal expected named unnamed; do
    run "$case" "$commands" $goal
    echo "$case: exit $code"
    echo "$output"
    [ "$code" = "$expected" ] || fail "$case: exit $code, not $expected"
    for word in $named; do
        grep -qw -- "$word" <<<"$output" || fail "$case: '$word' is not named"
    done
    for word in $unnamed; do
        ! grep -qw -- "$word" <<<"$output" || fail "$case: '$word' is named, but is there"
    done
done <<EOF_CASES
build-ready|$build_commands|build|0|build|cmake
check-lacks-xdotool|${check_commands/ xdotool/}|check|1|xdotool|Xvfb cmake
build-ignores-xdotool|${check_commands/ xdotool/}|build|0||xdotool
no-compiler|${build_commands/ c++/}|run|1|c++|cmake fltk-config
windows-lacks-mingw|$build_commands|windows|1|x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres|cmake
arm64-needs-apt|$build_commands aarch64-linux-gnu-g++ qemu-aarch64 dpkg-deb|arm64|1|apt-get|qemu-aarch64
everything-by-default|$build_commands||1|xdotool wine qemu-aarch64 lintian|cmake
no-such-goal|$build_commands|nonsense|2|nonsense|
EOF_CASES

# A pkg-config module missing is named as such.
PKG_CONFIG_LIBDIR=$WORK/no-modules run no-modules "$build_commands" build
echo "no-modules: exit $code"
echo "$output"
[ "$code" = 1 ] || fail "no-modules: exit $code, not 1"
grep -q 'pkg-config modules:.* x11 .*fontconfig' <<<"$output" || fail "no-modules: the modules are not named"

# With apt: the missing packages are named before apt-get installs them.
fake=$WORK/apt/fake
mkdir -p "$fake"
printf '#!/bin/sh\n[ "$2" != xdotool ] && [ "$2" != wine ]\n' > "$fake/dpkg"
printf '#!/bin/sh\necho "$*" >> %s/apt-get.log\n' "$WORK" > "$fake/apt-get"
printf '#!/bin/sh\necho 0\n' > "$fake/id"
chmod +x "$fake"/*
PATH=$fake:$(bin_with apt sh) sh "$script" check > "$WORK/apt.out" 2>&1 || fail "with apt: exit $?"
cat "$WORK/apt.out"
grep -qx 'install-deps: installing xdotool wine' "$WORK/apt.out" || fail "with apt: the packages are not named"
grep -qx 'install -y -q --no-install-recommends xdotool wine' "$WORK/apt-get.log" \
    || fail "with apt: apt-get was not asked for them: $(cat "$WORK/apt-get.log")"
echo "install-deps: named what each goal lacks without apt, and what it installs with apt"
