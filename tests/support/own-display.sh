#!/bin/sh
# Runs one test on an X display of its own. Tests beside it on the shared display can take
# the keyboard focus, and a popup menu closes at once when its process loses the focus, so
# tests that use the real pointer and menus get a server nobody else draws on.
# Numbers are tried from :300 up, never :0: a process without DISPLAY (the plug-in validator runs
# so) falls back to :0, and would lose a test's private server there when that test ends. Xvfb does
# not search itself when given a number, and one that is taken makes it exit at once, so a server
# that dies before it reports its number is retried on the next: runs beside each other (two test
# runs on one machine) never share a display.
set -u
numberFile=$(mktemp)
display=300
server=""

while [ -z "$server" ]; do
    Xvfb ":$display" -displayfd 3 -screen 0 1920x1200x24 -noreset -nolisten tcp 3>"$numberFile" 2>/dev/null &
    candidate=$!
    tries=0
    while ! grep -q '^[0-9][0-9]*$' "$numberFile" 2>/dev/null; do
        tries=$((tries + 1))
        if ! kill -0 "$candidate" 2>/dev/null; then
            break
        fi
        if [ "$tries" -gt 400 ]; then
            echo "own-display: the X server did not start" >&2
            kill "$candidate" 2>/dev/null
            rm -f "$numberFile"
            exit 1
        fi
        sleep 0.05
    done

    if grep -q '^[0-9][0-9]*$' "$numberFile" 2>/dev/null; then
        server=$candidate
    else
        display=$((display + 1))
        if [ "$display" -gt 400 ]; then
            echo "own-display: no free X display from :300 to :400" >&2
            rm -f "$numberFile"
            exit 1
        fi
    fi
done

DISPLAY=":$(cat "$numberFile")"
export DISPLAY
rm -f "$numberFile"

"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
