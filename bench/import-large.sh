#!/bin/sh
# Times the e-book import on EPUBs whose manifest lists one 13 KB page 25,000,
# 50,000 and 100,000 times under one id: the import must handle the page once,
# so its time grows with the package and no faster (the "ratio" column beside
# the "entries" ratio), within a small multiple of the floor (unpacking the
# book and parsing its package), and the 100,000-entry book imports in well
# under 10 s.  With calibre installed, its ebook-convert turning each book
# into an EPUB is timed as the usual tool for comparison.
#   bench/import-large.sh [BUILD_FOLDER] [COUNTS]   (defaults: build, "25000 50000 100000")
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
counts=${2:-25000 50000 100000}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

cmake --build "$build" --target pimbrel-importlarge >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

# shellcheck disable=SC2086
"$build/bench/pimbrel-importlarge" "$work" $counts

if command -v ebook-convert >/dev/null; then
    echo
    printf '%-10s %11s %8s\n' "entries" "calibre" "ratio"
    first=
    for n in $counts; do
        start=$(date +%s.%N)
        ebook-convert "$work/book$n.epub" "$work/calibre$n.epub" >/dev/null 2>&1 || echo "calibre failed on $n entries"
        end=$(date +%s.%N)
        took=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
        first=${first:-$took}
        awk -v n="$n" -v t="$took" -v f="$first" 'BEGIN { printf "%-10s %9.3f s %8.2f\n", n, t, t / f }'
    done
fi
