#!/usr/bin/env bash
# Builds Pimbrel and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (a Debug build in build-asan/) and runs the whole suite under them, the GUI
# tests under Xvfb: a memory error, undefined behaviour or a leak of our own
# fails the test it happens in.  Leaks of the toolkit's own (GTK, fontconfig,
# ...) are suppressed by name in scripts/sanitize-leaks.supp.  The build and
# the tests use at most JOBS jobs (default half the cores).
#   [JOBS=n] scripts/sanitize.sh [CTEST ARGUMENTS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

jobs="${JOBS:-$(( $(nproc) / 2 ))}"
[ "$jobs" -ge 1 ] 2>/dev/null || jobs=1

pimbrel_install_packages "${PIMBREL_PACKAGES[@]}" "${PIMBREL_TEST_PACKAGES[@]}"

build="$PIMBREL_ROOT/build-asan"
# cmake/SanitizeDynamicCast.h keeps the vptr check quiet about the toolkit's
# own cast macro, which it would flag at nearly every use.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
sanitizers+=" -include $PIMBREL_ROOT/cmake/SanitizeDynamicCast.h"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$PIMBREL_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
      -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --parallel "$jobs"

# The programs the tests start (the built program among them) get the same
# options through the environment.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PIMBREL_ROOT/scripts/sanitize-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LANG=C.UTF-8
pimbrel_run_tests "$build" --output-on-failure --timeout 1800 -j "$jobs" "$@"
