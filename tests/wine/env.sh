# The environment of every Wine command of the tests, for WINE_DIR: a prefix
# of our own, no installer prompts, no menu entries on the host for Windows'
# shortcuts, no debug output, names in UTF-8 (Wine cannot open a program
# under a Cyrillic path otherwise), and the shared X server once the session
# has started it.
export WINEPREFIX="$WINE_DIR/prefix"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
export LC_ALL=C.UTF-8
if [ -s "$WINE_DIR/display" ]; then
    DISPLAY=":$(head -n1 "$WINE_DIR/display")"
    export DISPLAY
fi
