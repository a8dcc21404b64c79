#!/usr/bin/env bash
# Fuzzes every reader of outside files: builds the drivers in tests/fuzz with
# clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/, then runs each for SECONDS (default 60) on a copy of its seed
# corpus, at most JOBS drivers at once (default half the cores; the build uses
# as many jobs). Findings (crashing inputs) land in build-fuzz/findings/.
#   [JOBS=n] scripts/fuzz.sh [SECONDS]
# Exit status 0 when every driver ran its time clean.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

seconds="${1:-60}"
cores="$(nproc)"
jobs="${JOBS:-$(( cores / 2 ))}"
[ "$jobs" -ge 1 ] 2>/dev/null || jobs=1
PIMBREL_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
pimbrel_install_packages "${PIMBREL_PACKAGES[@]}" "${PIMBREL_FUZZ_PACKAGES[@]}"

build="$PIMBREL_ROOT/build-fuzz"
# The drivers that draw need a display: the whole run goes under one X server.
if [ -z "${DISPLAY:-}" ] && [ -z "${PIMBREL_FUZZ_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    export PIMBREL_FUZZ_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S "$PIMBREL_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DPIMBREL_BUILD_TESTS=OFF -DPIMBREL_FUZZ=ON >/dev/null
cmake --build "$build" --target pimbrel_fuzzers --parallel "$jobs"

# Every driver the build defines (tests/fuzz/CMakeLists.txt lists them with
# their kind); those that draw open the display.
drivers=()
gui_drivers=" "
while read -r name kind; do
    drivers+=("$name")
    if [ "$kind" = gui ]; then
        gui_drivers+="$name "
    fi
done <"$build/tests/fuzz/drivers.txt"
if [ "${#drivers[@]}" -eq 0 ]; then
    echo "no fuzz drivers listed in $build/tests/fuzz/drivers.txt" >&2
    exit 1
fi
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
ASAN_OPTIONS+=":suppressions=$PIMBREL_ROOT/tests/fuzz/asan-suppressions.txt"
export LSAN_OPTIONS="suppressions=$PIMBREL_ROOT/tests/fuzz/leak-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LANG=C.UTF-8 NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory

run_driver() {
    local name="$1" corpus="$build/corpus/$1" findings="$build/findings/$1"
    mkdir -p "$corpus" "$findings"
    # A unit that runs past the timeout is a finding.  Within -max_len the
    # import can be handed a page just under its 64 MB limit, which it reads
    # whole: about 30 s under the sanitizers, so its driver has four times
    # that; the others, whose inputs cost at most seconds, have 30 s.
    local timeout=30
    [ "$name" = import ] && timeout=120
    local options=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=4096 -max_len=65536
                   -artifact_prefix="$findings/" -print_final_stats=1)
    local leaks=1
    # The toolkit's GUI keeps caches (fonts, themes) it never frees.
    [[ "$gui_drivers" == *" $name "* ]] && leaks=0
    ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=$leaks" \
        "$build/tests/fuzz/fuzz_$name" "${options[@]}" "$corpus" "$PIMBREL_ROOT/tests/fuzz/corpus/$name" \
        >"$build/fuzz-$name.log" 2>&1
}

# Reports one driver that has ended; sets status to 1 when it failed.
report() {
    local name="$1" code="$2"
    if [ "$code" -eq 0 ]; then
        echo "fuzz_$name: clean, $(grep -o 'Done [0-9]* runs' "$build/fuzz-$name.log" | tail -1)"
    else
        echo "fuzz_$name: FAILED (see $build/fuzz-$name.log and $build/findings/$name)"
        status=1
    fi
}

run_all() {
    local -A running=()
    local name pid code
    status=0
    for name in "${drivers[@]}"; do
        # At most $jobs at once: wait for one to end before starting the next.
        while [ "${#running[@]}" -ge "$jobs" ]; do
            code=0
            wait -n -p pid "${!running[@]}" || code=$?
            report "${running[$pid]}" "$code"
            unset "running[$pid]"
        done
        run_driver "$name" &
        running[$!]="$name"
    done
    while [ "${#running[@]}" -gt 0 ]; do
        code=0
        wait -n -p pid "${!running[@]}" || code=$?
        report "${running[$pid]}" "$code"
        unset "running[$pid]"
    done
    return $status
}
run_all
