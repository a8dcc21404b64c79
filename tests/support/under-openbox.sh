#!/bin/sh
# Runs a command on an X server of its own with the openbox window manager
# managing it, so that a GUI test program also meets a desktop with a window
# manager (frames around windows, focus given by the manager) without
# touching the display the other tests share.
#   tests/support/under-openbox.sh COMMAND [ARGUMENTS...]
# Exits with the command's status, or 1 when the server or the window
# manager cannot be started.
set -u

for tool in Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$0: $tool is not installed (Debian packages xvfb, openbox, x11-utils)" >&2
        exit 1
    fi
done
started=$(date +%s)
# The server chooses its display itself (-displayfd): it takes the first free
# number from 0 up as it starts, so that servers started side by side (these
# runs go beside each other and beside the tests' shared server, which
# xvfb-run places from 99 up) never pick the same.  It writes the number once
# it takes clients.  -noreset: the server would otherwise reset whenever its
# last client leaves (each xprop below, until openbox is in) and refuse a
# client that connects meanwhile, openbox among them.
number=$(mktemp "${TMPDIR:-/tmp}/under-openbox.XXXXXX") || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
server=$!
wm=
finish() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -f -- "$number"
}
trap 'finish; exit 1' HUP INT TERM
# On a loaded machine a start has taken over a minute: the limits are on the
# clock, not on a count of looks, each of which takes longer there.
deadline=$(( started + 180 ))
until [ "$(wc -l <"$number")" -ge 1 ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$(date +%s)" -ge "$deadline" ]; then
        echo "$0: Xvfb did not start" >&2
        finish
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(head -n 1 "$number")"
export DISPLAY
unset XAUTHORITY

openbox >/dev/null 2>&1 &
wm=$!
# The manager is ready once it has announced itself on the root window.
deadline=$(( $(date +%s) + 180 ))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm" 2>/dev/null || [ "$(date +%s)" -ge "$deadline" ]; then
        echo "$0: openbox did not start on $DISPLAY" >&2
        finish
        exit 1
    fi
    sleep 0.05
done

# A test program given a time limit ends itself before it: what the server
# and the manager took of it is gone.
if [ -n "${PIMBREL_TEST_TIMEOUT:-}" ]; then
    export PIMBREL_TEST_TIMEOUT=$(( PIMBREL_TEST_TIMEOUT - ($(date +%s) - started) ))
fi
# A test that also runs itself under a window manager need not start another.
PIMBREL_TEST_UNDER_WINDOW_MANAGER=openbox "$@"
status=$?
finish
exit "$status"
