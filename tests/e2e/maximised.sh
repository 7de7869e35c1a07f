#!/bin/bash
# Started maximised, as a shortcut may start it, the Windows program shows
# its window maximised; started plainly, in the normal state. Either way the
# picture is the chart at the window's size. (Wine leaves the size of a
# maximised window to the window manager, and none runs here, so the size
# stays as it was.)
# Needs: start_command
. "$(dirname "$0")/lib.sh"

data=$(data_file example.txt '3 2 4\n2 5 1\n')
wine=("${LAUNCHER_WORDS[@]}")
for option in /max ""; do
    # Wine's start command after the launcher; no option at all when empty.
    # shellcheck disable=SC2206
    LAUNCHER_WORDS=("${wine[@]}" start /wait $option /unix)
    start_app "$data"
    window=$(app_window)
    state=$(xprop -id "$window" _NET_WM_STATE)
    if [ "$option" = /max ]; then
        [[ "$state" == *_NET_WM_STATE_MAXIMIZED_VERT*_NET_WM_STATE_MAXIMIZED_HORZ* ]] \
            || fail "started with /max, not shown maximised: $state"
    else
        [[ "$state" != *MAXIMIZED* ]] || fail "started plainly, shown maximised: $state"
    fi
    size=$(expect_chart_at_client_size "$window" "$data")
    "$XCLOSE" "$window"
    expect_exit 0
    echo "started with '${option:-no option}': ${state#*= }; the chart at $size, exit code 0"
done
