#!/usr/bin/env bash
# Builds Pimbrel and runs every test (GUI tests under Xvfb), then names the
# tests that skipped and why.
# On a fresh Debian 12 machine run as root: it installs what is missing first.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

pimbrel_install_packages "${PIMBREL_PACKAGES[@]}" "${PIMBREL_TEST_PACKAGES[@]}"
pimbrel_build

export LANG=C.UTF-8
pimbrel_run_tests "$PIMBREL_BUILD" --output-on-failure --timeout 600 -j "$(nproc)" "$@"
