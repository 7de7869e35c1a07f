#!/bin/bash
# No font at all to be found (a fontconfig file that names no font folder):
# a box still shows its text, in the X server's own font, and the program
# ends with 0; the chart, of the program's own digits, is the same.
# Needs: fontconfig
. "$(dirname "$0")/lib.sh"

start_x
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
    "$WORK/font-cache" > "$WORK/fonts.conf"
APP_LAUNCHER=(env "FONTCONFIG_FILE=$WORK/fonts.conf")

# The colours in the box's strip right of its icon, above its button: more
# than the background's one where the text is drawn.
text_colours() { # BOX
    local width
    read -r _ _ width _ <<<"$(window_geometry "$1")"
    xwd -silent -id "$1" | convert xwd:- -crop "$((width - 80))x32+64+16" +repage -unique-colors \
        -format '%w' info:
}

start_app -
box=$(app_window)
expect_names "$box" "Ошибка в исходных данных"
colours=$(text_colours "$box")
[ "$colours" -gt 1 ] || fail "the box shows no text: $colours colour"
xdotool windowfocus --sync "$box" key space
expect_exit 0
echo "missing data file without fonts: the box with its text ($colours colours), exit code 0"

data=$(data_file worked.txt '3 2 4\n2 5 1\n')
start_app "$data"
window=$(app_window)
expect_first_chart "$window" "$data"
"$XCLOSE" "$window"
expect_exit 0
echo "worked example without fonts: its chart, exit code 0"
