#!/bin/sh
# A WebKitGTK test under an X server of its own, ended with it; its exit
# code is webkit.py's.
#   sh webkit.sh charts|boxes|exception|commands|large
set -u
here=$(dirname "$0")
. "$here/../support/xvfb.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/quorindel-webkit-x-XXXXXX") || exit 1
trap 'stop_xvfb; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
# Room for MiniBrowser's window at every density the test takes.
start_xvfb "$work" 3840x2400x24 || exit 1
/usr/bin/python3 "$here/webkit.py" "$@"
