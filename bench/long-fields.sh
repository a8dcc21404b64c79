#!/bin/bash
# Times a text field of the toolkit holding a long text, as a person meets
# it: the text put in while the field's tab is behind another, the tab
# brought to the front, a key typed.  Lengths up to the single-line entry's
# own limit (65,534 bytes of UTF-8, the most a field shows whole), against a
# field of 100 bytes (the floor), for prose and for texts without a space.
# The program is bench/pimbrel-fieldresponse.cpp.  Prints each time and its
# ratio to the floor's (the floor counted as at least 1 ms).
#   bench/long-fields.sh [BUILD_FOLDER] [LENGTHS...]   (defaults: build, 16000 32767 65534)
# Target: every field of 65,534 bytes takes a key and comes to the front
# within a second.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
shift || true
lengths=("$@")
[ ${#lengths[@]} -gt 0 ] || lengths=(16000 32767 65534)
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    source "$root/scripts/setup.sh"
    pimbrel_install_packages xvfb xauth
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "${lengths[@]}"
fi

cmake --build "$build" --target pimbrel-fieldresponse >/dev/null
NO_AT_BRIDGE=1 "$build/bench/pimbrel-fieldresponse" 100 "${lengths[@]}" 2>/dev/null | awk '
    NF == 7 {
        key = $1 " " $2
        if ($3 == 100) { fs[key] = $5; ff[key] = $6; fk[key] = $7; next }
        printf "%-7s %-15s %6d bytes %6d chars  set %6d ms (x%.0f)  front %6d ms (x%.0f)  key %6d ms (x%.0f)\n",
            $1, $2, $3, $4, $5, $5 / (fs[key] > 0 ? fs[key] : 1), $6, $6 / (ff[key] > 0 ? ff[key] : 1),
            $7, $7 / (fk[key] > 0 ? fk[key] : 1)
    }'
