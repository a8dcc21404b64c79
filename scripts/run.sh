#!/usr/bin/env bash
# Builds Pimbrel if needed and runs it with the given arguments.
# On a desktop (DISPLAY or WAYLAND_DISPLAY set) the main window opens, with the
# project given, or with none and the welcome dialog.
# Without a display and without an argument it builds the bundled sample book
# and says where its EPUB is; GTK needs a display even for that, so it runs
# under Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

pimbrel_install_packages "${PIMBREL_PACKAGES[@]}"
pimbrel_build --target pimbrel >&2

prog="$PIMBREL_BUILD/src/pimbrel"
launch=("$prog")
desktop=1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    desktop=0
    launch=(xvfb-run -a -s "-screen 0 1280x1024x24" "$prog")
fi

sample_dir="$PIMBREL_ROOT/examples/sample"
if [ $# -eq 0 ] && [ $desktop -eq 0 ] && [ -f "$sample_dir/sample.ebkproj" ]; then
    # The sample writes everything under examples/sample/build (ignored by git).
    "${launch[@]}" -b "$sample_dir/sample.ebkproj"
    echo "EPUB: $sample_dir/build/sample.epub"
    exit 0
fi
exec "${launch[@]}" "$@"
