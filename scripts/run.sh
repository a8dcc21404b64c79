#!/usr/bin/env bash
# Builds Pimbrel if needed and runs it with the given arguments.
# With no argument it builds the bundled sample book and says where its EPUB is.
# The GTK toolkit needs a display even for a batch build: without one, run under Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

pimbrel_install_packages "${PIMBREL_PACKAGES[@]}"
pimbrel_build --target pimbrel >&2

prog="$PIMBREL_BUILD/src/pimbrel"
launch=("$prog")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    launch=(xvfb-run -a -s "-screen 0 1280x1024x24" "$prog")
fi

sample_dir="$PIMBREL_ROOT/examples/sample"
if [ $# -eq 0 ] && [ -f "$sample_dir/sample.ebkproj" ]; then
    # The sample writes everything under examples/sample/build (ignored by git).
    "${launch[@]}" -b "$sample_dir/sample.ebkproj"
    echo "EPUB: $sample_dir/build/sample.epub"
    exit 0
fi
exec "${launch[@]}" "$@"
