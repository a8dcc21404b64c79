#!/bin/sh
# Times the readers of project files, OPF packages, "strings.dat" and the
# thumbnail cache index at 10,000 and 100,000 entries and prints each time
# with the ratio between them: a reader that grows with the file shows a ratio
# of about 10. The floor is the
# time to read the large file's bytes; beside the OPF rows, Python's
# ElementTree parsing the same packages is the usual tool for comparison.
#   bench/read-large.sh [BUILD_FOLDER]   (default: build, configured with CMake)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

cmake --build "$build" --target pimbrel-readlarge >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

run="$build/bench/pimbrel-readlarge"
# A display of its own, so the run depends on no desktop.
if command -v xvfb-run >/dev/null; then
    xvfb-run -a "$run" "$work" 10000 100000
else
    "$run" "$work" 10000 100000
fi

if command -v python3 >/dev/null; then
    python3 - "$work" <<'PY'
import sys, time, xml.etree.ElementTree as ET
def best(path):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        ET.parse(path)
        times.append(time.perf_counter() - start)
    return min(times)
folder = sys.argv[1]
for name in ("package", "shared"):
    small, large = best(f"{folder}/{name}10000.opf"), best(f"{folder}/{name}100000.opf")
    print(f"{'Python ElementTree, ' + name:26} {small:9.4f} s {large:9.4f} s {'':11} {large / small:8.1f}")
PY
fi
