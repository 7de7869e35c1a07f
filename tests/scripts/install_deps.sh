#!/bin/bash
# install_deps.sh INSTALL-DEPS MAKEFILE: scripts/install-deps on a machine
# without apt: it names what the asked goal lacks, and fails only then; with
# apt it installs what the asked goal lacks and nothing more, naming it
# first; and each goal of the Makefile asks for what all of its
# prerequisites need. Each case runs it with PATH holding only the commands
# given, links to this machine's, or fakes of dpkg and apt-get.
set -euo pipefail
script=$1
makefile=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What the script itself runs, on any system.
base="sh cat awk tr"
build_commands="$base pkg-config cmake c++ make fltk-config"
check_commands="$build_commands Xvfb xdotool xprop xrdb convert identify strace xclip localedef"
windows_commands="x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres"
arm64_commands="aarch64-linux-gnu-g++ qemu-aarch64 apt-get dpkg-deb"

# bin_with CASE "COMMANDS": a folder of these commands, for PATH: links to
# this machine's for those the script runs, empty ones for those it only
# looks for (this machine may lack them: make check installs less).
bin_with() {
    local bin=$WORK/$1/bin
    mkdir -p "$bin"
    for c in $2; do
        case " $base grep pkg-config " in
            *" $c "*) ln -sf "$(command -v "$c")" "$bin/$c" ;;
            *) printf '#!/bin/sh\n' > "$bin/$c" && chmod +x "$bin/$c" ;;
        esac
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
web-lacks-emscripten|$build_commands node npm python3|web|1|emcc em++|node cmake xdotool wine
run-web-as-web|$build_commands|run-web|1|emcc node npm|cmake xdotool wine qemu-aarch64
dist-lacks-signing|$build_commands $windows_commands $arm64_commands dpkg-shlibdeps zip gzip sha256sum openssl|dist|1|makensis osslsigncode|openssl zip xdotool wine lintian
EOF_CASES

# A pkg-config module missing is named as such.
PKG_CONFIG_LIBDIR=$WORK/no-modules run no-modules "$build_commands" build
echo "no-modules: exit $code"
echo "$output"
[ "$code" = 1 ] || fail "no-modules: exit $code, not 1"
grep -q 'pkg-config modules:.* x11 .*fontconfig.* zlib' <<<"$output" || fail "no-modules: the modules are not named"

# Every goal of the Makefile has its rows, and on a machine with nothing
# there names all that each of its prerequisites names: make GOAL installs
# what it needs to set itself up alone.
while read -r goal prerequisites; do
    run "make-$goal" "$base" "$goal"
    [ "$code" != 2 ] || fail "make $goal: install-deps has no row for it"
    needed_by_goal=$output
    for prerequisite in $prerequisites; do
        [ "$prerequisite" = deps ] && continue
        run "make-$goal-$prerequisite" "$base" "$prerequisite"
        for word in $(sed -n 's/^  [a-z -]*://p' <<<"$output"); do
            grep -qw -- "$word" <<<"$needed_by_goal" \
                || fail "make $goal builds $prerequisite, which needs $word, but install-deps $goal does not name it"
        done
    done
    echo "make $goal: install-deps names what it and its prerequisites ($prerequisites) need"
done < <(sed -n 's/^\([a-z][a-z0-9-]*\):\(.*\)$/\1 \2/p' "$makefile")

# With apt: the goal's packages missing are named, then apt-get is asked for
# them alone. The fakes tell what $WORK/apt/CASE/status holds, one package a
# line: "ii |NAME, WHAT IT PROVIDES" if installed; "hi |NAME, " if installed
# and held at its version; "iU |NAME, " or "iF |NAME, " if unpacked or half
# configured, which apt-get install finishes; "rc |NAME, " if removed with
# its configuration files kept (dpkg -s still knows such a one).
fake=$WORK/apt/fake
mkdir -p "$fake"
# shellcheck disable=SC2016 # expanded by the fakes
printf '#!/bin/sh\ncat "$STATUS"\n' > "$fake/dpkg-query"
# shellcheck disable=SC2016
printf '#!/bin/sh\ngrep -q "|$2," "$STATUS"\n' > "$fake/dpkg"
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "$*" >> "$APT_LOG"\n' > "$fake/apt-get"
printf '#!/bin/sh\necho 0\n' > "$fake/id"
chmod +x "$fake"/*
apt_path=$fake:$(bin_with apt "$base grep")

# CASE | GOAL | STATUS ("NAME:STATE"; STATE ii, hi, iU, iF, rc, or what NAME provides) | EXIT CODE | NAMED | NOT NAMED
while IFS='|' read -r case goal status expected named unnamed; do
    folder=$WORK/apt/$case
    mkdir -p "$folder"
    : > "$folder/status"
    for entry in $status; do
        name=${entry%%:*} state=${entry#*:}
        case $state in
            ii | hi | iU | iF | rc) echo "$state |$name, " ;;
            *) echo "ii |$name, $state (= 1)" ;;
        esac >> "$folder/status"
    done
    code=0
    output=$(STATUS=$folder/status APT_LOG=$folder/apt-get.log PATH=$apt_path sh "$script" $goal 2>&1) || code=$?
    echo "with apt, $case: exit $code"
    echo "$output"
    [ "$code" = "$expected" ] || fail "with apt, $case: exit $code, not $expected"
    [ "$expected" = 0 ] || continue
    installing=$(sed -n 's/^install-deps: installing//p' <<<"$output")
    for word in $named; do
        [[ "$installing " == *" $word "* ]] || fail "with apt, $case: '$word' is not installed"
    done
    for word in $unnamed; do
        [[ "$installing " != *" $word "* ]] || fail "with apt, $case: '$word' is installed"
    done
    grep -qx "install -y -q --no-install-recommends$installing" "$folder/apt-get.log" \
        || fail "with apt, $case: apt-get was not asked for what was named: $(cat "$folder/apt-get.log")"
done <<EOF_CASES
run-builds-only|run||0|g++ cmake libfltk1.3-dev libx11-dev zlib1g-dev libgtest-dev|wine qemu-user lintian g++-mingw-w64-x86-64-posix g++-aarch64-linux-gnu xvfb xdotool emscripten chromium nsis clang
check-adds-x-tools|check|g++:ii cmake:ii xvfb:ii wine:ii|0|xdotool libfltk1.3-dev imagemagick|g++ cmake xvfb wine qemu-user lintian
removed-is-missing|build|g++:ii cmake:rc|0|cmake|g++
held-is-there|build|g++:hi cmake:ii|0|libfltk1.3-dev|g++ cmake
half-installed-is-finished|build|g++:iU cmake:iF make:ii|0|g++ cmake|make
windows-sets-itself-up|windows||0|g++-mingw-w64-x86-64-posix g++ cmake libfltk1.3-dev zlib1g-dev libgtest-dev|wine qemu-user g++-aarch64-linux-gnu emscripten xvfb
arm64-sets-itself-up|arm64||0|g++-aarch64-linux-gnu qemu-user g++ cmake libfltk1.3-dev zlib1g-dev|wine g++-mingw-w64-x86-64-posix emscripten xvfb
provided-is-there|web|nodejs:npm|0|emscripten|nodejs npm xdotool wine
no-such-goal|nonsense||2||
EOF_CASES
echo "install-deps: named what each goal lacks without apt, and installed that alone with apt"
