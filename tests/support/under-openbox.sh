#!/bin/sh
# Runs a command on an X server of its own with the openbox window manager
# managing it, so that a GUI test program also meets a desktop with a window
# manager (frames around windows, focus given by the manager) without
# touching the display the other tests share.
#   tests/support/under-openbox.sh COMMAND [ARGUMENTS...]
# Exits with the command's status, or 1 when the server or the window
# manager cannot be started.
set -u

if [ -z "${PIMBREL_OPENBOX_SERVER:-}" ]; then
    for tool in xvfb-run xauth openbox xprop; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$0: $tool is not installed (Debian packages xvfb, xauth, openbox, x11-utils)" >&2
            exit 1
        fi
    done
    # -noreset: the server would otherwise reset whenever its last client
    # leaves (each xprop below, until openbox is in) and refuse a client that
    # connects meanwhile, openbox among them.
    PIMBREL_OPENBOX_SERVER="$(date +%s)" exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
started="$PIMBREL_OPENBOX_SERVER"
unset PIMBREL_OPENBOX_SERVER

openbox >/dev/null 2>&1 &
wm=$!
# The manager is ready once it has announced itself on the root window.  On
# a loaded machine that has taken over a minute: the limit is on the clock,
# not on a count of looks, each of which takes longer there.
deadline=$(( $(date +%s) + 180 ))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm" 2>/dev/null || [ "$(date +%s)" -ge "$deadline" ]; then
        echo "$0: openbox did not start on $DISPLAY" >&2
        kill "$wm" 2>/dev/null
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
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
