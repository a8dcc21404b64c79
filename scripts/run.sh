#!/usr/bin/env bash
# Builds Pimbrel if needed and runs it with the given arguments.
# With no argument it builds the bundled sample book.
# The GTK toolkit needs a display even for a batch build: without one, run under Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

pimbrel_install_packages "${PIMBREL_PACKAGES[@]}"
pimbrel_build --target pimbrel >&2

prog="$PIMBREL_BUILD/src/pimbrel"
args=("$@")
if [ ${#args[@]} -eq 0 ]; then
    sample="$PIMBREL_ROOT/examples/sample/sample.ebkproj"
    if [ -f "$sample" ]; then
        args=(-b "$sample")
    fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$prog" "${args[@]}"
fi
exec "$prog" "${args[@]}"
