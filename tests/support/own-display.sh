#!/bin/sh
# Runs one test on an X display of its own. Tests beside it on the shared display can take
# the keyboard focus, and a popup menu closes at once when its process loses the focus, so
# tests that use the real pointer and menus get a server nobody else draws on.
# The server picks a free display number itself (-displayfd), so runs beside each other never collide.
# It searches from :300 up, never :0: a process without DISPLAY (the plug-in validator runs so) falls
# back to :0, and would lose a test's private server there when that test ends.
set -u
numberFile=$(mktemp)
Xvfb :300 -displayfd 3 -screen 0 1920x1200x24 -noreset -nolisten tcp 3>"$numberFile" 2>/dev/null &
server=$!

tries=0
while ! grep -q '^[0-9][0-9]*$' "$numberFile" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "own-display: the X server did not start" >&2
        kill "$server" 2>/dev/null
        rm -f "$numberFile"
        exit 1
    fi
    sleep 0.05
done

DISPLAY=":$(cat "$numberFile")"
export DISPLAY
rm -f "$numberFile"

"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
