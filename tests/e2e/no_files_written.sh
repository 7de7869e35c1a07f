#!/bin/bash
# The program has no settings and leaves nothing behind: a whole session
# (its context menu, a copy and a file dropped on it among it) and a data
# error's box, each with HOME an empty folder and every file call traced.
# Needs: file_trace
. "$(dirname "$0")/lib.sh"

start_x
home=$WORK/home
mkdir "$home"

traced() { # TRACE-FILE: the next program started runs traced, HOME empty
    APP_LAUNCHER=(env "HOME=$home" strace -D -f -e trace=%file -o "$1")
}

# The tracer outlives the program a moment: wait for its last line, and make
# sure it saw the program read its data, or an empty trace would pass.
finished_trace() { # TRACE-FILE
    for _ in $(seq 100); do
        grep -q '+++ exited with 0 +++' "$1" && break
        sleep 0.05
    done
    grep -q '+++ exited with 0 +++' "$1" || fail "the trace $1 never finished"
    grep -q 'Quorindel\.txt", O_RDONLY' "$1" || fail "the trace $1 misses the data file"
}

data=$(data_file example.txt '3 2 4\n2 5 1\n')
traced "$WORK/session.trace"
start_app "$data"
window=$(app_window)
expect_chart "$window" 858 457 "$data"
xdotool windowsize "$window" 600 300
expect_chart "$window" 600 300 "$data"
xdotool mousemove --window "$window" 300 150 click 3
other_window "$window" >/dev/null
xdotool key Escape
expect_form_alone "$window"
xdotool windowfocus --sync "$window" key ctrl+c
drop_files "$window" "$data"
expect_chart "$window" 600 300 "$data"
"$XCLOSE" "$window"
expect_exit 0

# The box's OK button, pressed from the keyboard and with the mouse.
bad=$(data_file negative.txt '3 -2 4\n')
for how in key click; do
    traced "$WORK/error-$how.trace"
    start_app "$bad"
    box=$(app_window)
    if [ $how = key ]; then
        xdotool windowfocus --sync "$box" key Return
    else
        eval "$(xdotool getwindowgeometry --shell "$box")"
        # OK is centred at the bottom, 16 pixels above the edge, 26 high.
        xdotool mousemove --sync --window "$box" $((WIDTH / 2)) $((HEIGHT - 16 - 13)) click 1
    fi
    expect_exit 0
done

for trace in "$WORK"/*.trace; do
    finished_trace "$trace"
    written=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|^[0-9]+ +(creat|mkdir|mkdirat|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|rmdir|chmod|fchmodat|chown|lchown|fchownat|truncate|mknod|mknodat|utimes|utimensat)\(' "$trace" || true)
    [ -z "$written" ] || fail "files written or changed:"$'\n'"$written"
    # Not even looked for: the toolkit's own settings stay out of the program.
    toolkit=$(grep -E '/\.fltk/|/etc/fltk' "$trace" || true)
    [ -z "$toolkit" ] || fail "toolkit settings looked up:"$'\n'"$toolkit"
done
leftovers=$(find "$home" -mindepth 1)
[ -z "$leftovers" ] || fail "left in HOME: $leftovers"
echo "a session and a data error's box: no file written, HOME still empty"
