#!/bin/sh
# Runs one test on an X display of its own. Tests beside it on the shared display can take
# the keyboard focus, and a popup menu closes at once when its process loses the focus, so
# tests that use the real pointer and menus get a server nobody else draws on.
# Display numbers are tried from :300 up, never :0: a process without DISPLAY (the plug-in
# validator runs so) falls back to :0, and would lose a test's private server there when that
# test ends. Given a number, the server takes that one or none, so a number that another run
# (of this checkout or another one on the machine) holds is skipped.
# The screen holds the editor at twice its design size (2280 wide).
set -u
numberFile=$(mktemp)
number=300
server=

while [ "$number" -lt 400 ]; do
    if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
        : >"$numberFile"
        Xvfb ":$number" -displayfd 3 -screen 0 2560x1440x24 -noreset -nolisten tcp 3>"$numberFile" 2>/dev/null &
        server=$!

        tries=0
        while ! grep -q '^[0-9][0-9]*$' "$numberFile" 2>/dev/null && kill -0 "$server" 2>/dev/null; do
            tries=$((tries + 1))
            [ "$tries" -gt 200 ] && break
            sleep 0.05
        done

        if grep -q '^[0-9][0-9]*$' "$numberFile" 2>/dev/null; then
            break
        fi

        # Taken meanwhile, or too slow: this one goes, the next number is tried.
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        server=
    fi

    number=$((number + 1))
done

if [ -z "$server" ]; then
    echo "own-display: the X server did not start" >&2
    rm -f "$numberFile"
    exit 1
fi

DISPLAY=":$(cat "$numberFile")"
export DISPLAY
rm -f "$numberFile"

"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
