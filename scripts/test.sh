#!/usr/bin/env bash
# Builds Pimbrel and runs every test (GUI tests under Xvfb).
# On a fresh Debian 12 machine run as root: it installs what is missing first.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

pimbrel_install_packages "${PIMBREL_PACKAGES[@]}"
pimbrel_build

export LANG=C.UTF-8
jobs="$(nproc)"
# One X server for the whole run; console tests clear DISPLAY themselves.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$PIMBREL_BUILD" --output-on-failure --timeout 600 -j "$jobs" "$@"
