#!/bin/bash
# Exposures: a window laid over part of the program's window and taken away
# again leaves its colour there until the program paints the part again from
# its kept chart. Inside the window, across its edges and corners, after a
# resize, at k = 1, 2 and 3, and on a 16-bit server through FLTK's pixel
# conversion.
# Again without MIT-SHM
. "$(dirname "$0")/lib.sh"

data=$(data_file example.txt '; two machines\n3 2 4\n\n2 5 1 ; the second machine\n')
# cover WINDOW DX DY WIDTH HEIGHT: covers and uncovers a part of the window,
# its corner DX, DY from the window's.
cover() {
    local x y
    read -r x y _ _ <<< "$(window_geometry "$1")"
    "$XCOVER" $((x + $2)) $((y + $3)) "$4" "$5" || fail "no cover at $2,$3"
}

# Each case: Xft.dpi, the k it gives, and the server's colour depth; at 16
# bits FLTK converts the pixels, rounding colours the comparison lets through.
# A system whose tests share one X server has the first case alone.
while read -r dpi k depth <&3; do
    if can own_x_server; then
        start_x "3840x2400x$depth"
        echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
    elif [ "$k $depth" = "1 24" ]; then
        start_x
    else
        continue
    fi
    fuzz=0
    [ "$depth" = 24 ] || fuzz=5
    start_app "$data"
    window=$(app_window)
    read -r _ _ width height <<<"$FORM_CLIENT_AREA"
    width=$((width * k)) height=$((height * k))
    expect_chart "$window" $width $height "$data" "$k" "$fuzz"
    # Inside at odd places, over the top-left corner partly off the window,
    # over the bottom-right corner.
    for place in "37 23 101 57" "-15 -9 61 45" "$((width - 40)) $((height - 20)) 90 33"; do
        cover "$window" $place
        expect_chart "$window" $width $height "$data" "$k" "$fuzz"
    done
    xdotool windowsize "$window" 613 311
    expect_chart "$window" 613 311 "$data" "$k" "$fuzz"
    cover "$window" 590 300 50 40
    expect_chart "$window" 613 311 "$data" "$k" "$fuzz"
    "$XCLOSE" "$window"
    expect_exit 0
    echo "$dpi dpi, $depth bits: every uncovered part painted again"
done 3<<CASES
96 1 24
192 2 24
288 3 24
192 2 16
CASES
