#!/bin/sh
# Times the e-book import on EPUBs whose manifest lists one 13 KB page 25,000,
# 50,000 and 100,000 times under one id: the import must handle the page once,
# so its time grows with the package and no faster (the "ratio" column beside
# the "entries" ratio), within a small multiple of the floor (unpacking the
# book and parsing its package), and the 100,000-entry book imports in well
# under 10 s.  With calibre installed, its ebook-convert turning each book
# into an EPUB is timed as the usual tool for comparison.
# Then the peak memory and time of books whose one page is huge (32 MB and
# 300 MB, a few hundred KB packed): a page up to the import's limit (64 MB)
# imports within a few times its size (a 32 MB page within 200 MB), a larger
# one is refused at once.  Beside it the floor, unzip of the same book, and
# calibre's ebook-convert when installed, stopped after CALIBRE_SECONDS
# (default 300): it takes many minutes over a page of this size.
# Last the peak memory and time of small books (a few hundred KB packed)
# whose package or table of contents is crafted to take the XML reader's
# time or memory: one NCX label of 60 MB, 60 MB of tiny dc:subject elements
# in the package, an NCX of 60 MB of entries.  Each is imported, or refused
# with a message naming the document, within seconds and 600 MB (the
# toolkit's own XML loader took minutes over one label of a few MB, and
# gigabytes over the tiny elements).  Then books of a few KB crafted against
# the paths and names: a manifest item 100,000 folders deep, a manifest
# href and an NCX target of 15 MB each, a package element whose name is 16
# MB long, a package whose XML declaration names an encoding of 60 MB, one
# whose document type is named by 60 MB, a package whose internal subset
# chains 100,001 entities, the first named in an attribute, and a package
# of under 1 MB whose attribute names an entity so often that it would
# expand to 300 MiB.  Each is imported or refused within 2 s and a few
# hundred MB (the path checks once took minutes over the first three, the
# encoding 73 s and 1.45 GB, the document type 12 s and 1 GB).  Last a
# package of 17 MB of blanks (17 KB packed) whose title, made by entities
# that nest, is 16 MB long: it imports in about a second, its title cut to
# the limit of a title (src/model/ebtextlimits.h; the project once held all
# 16 MB, which froze the main window).
# Each crafted book's line ends with its time over the floor's.
#   bench/import-large.sh [BUILD_FOLDER] [COUNTS] [PAGE_BYTES] [CRAFTED]
#   (defaults: build, "25000 50000 100000", "32000000 300000000",
#   "label:62914560 subjects:62914560 navpoints:62914560 folders:100000
#   href:15000000 ncxsrc:15000000 name:16777216 encoding:62914560
#   doctype:62914560 entities:100000 expansion:314572800
#   entitytitle:16000000"; see
#   pimbrel-importlarge.cpp for what each size counts)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
counts=${2:-25000 50000 100000}
pages=${3:-32000000 300000000}
crafted=${4:-label:62914560 subjects:62914560 navpoints:62914560 folders:100000 href:15000000 ncxsrc:15000000 name:16777216 encoding:62914560 doctype:62914560 entities:100000 expansion:314572800 entitytitle:16000000}
calibre_limit=${CALIBRE_SECONDS:-300}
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

. "$here/measure.sh"

for bytes in $pages; do
    book="$work/huge$bytes.epub"
    "$build/bench/pimbrel-importlarge" huge-book "$bytes" "$book"
    echo
    echo "One page of $bytes bytes ($(wc -c <"$book") bytes packed)"
    measure "unzip (floor)" unzip -q -o "$book" -d "$work/unzip$bytes"
    rm -rf -- "$work/unzip$bytes"
    measure "pimbrel import (ours)" "$build/bench/pimbrel-importlarge" import "$book" "$work/project$bytes"
    rm -rf -- "$work/project$bytes"
    if command -v ebook-convert >/dev/null; then
        measure "calibre ebook-convert (${calibre_limit} s at most)" \
            timeout "$calibre_limit" ebook-convert "$book" "$work/calibre$bytes.epub"
        rm -f -- "$work/calibre$bytes.epub"
    fi
done

# The wall-clock seconds of the last command measured.
wall_seconds() {
    sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time" |
        awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }'
}

for book in $crafted; do
    kind=${book%%:*}
    size=${book#*:}
    path="$work/crafted-$kind.epub"
    "$build/bench/pimbrel-importlarge" crafted-book "$kind" "$size" "$path"
    echo
    echo "A crafted $kind book of size $size ($(wc -c <"$path") bytes packed)"
    measure "unzip (floor)" unzip -q -o "$path" -d "$work/unzip-$kind"
    floor=$(wall_seconds)
    rm -rf -- "$work/unzip-$kind"
    # A crash is reported as what it is, and the next book is measured.
    measure "pimbrel import (ours)" "$build/bench/pimbrel-importlarge" import "$path" "$work/project-$kind"
    if grep -q "Command terminated by signal" "$work/time"; then
        echo "  the import crashed: $(grep "Command terminated by signal" "$work/time")"
    fi
    # The floor is a few milliseconds: 0.01 s at least, the clock's step.
    echo "  ours / floor: $(ratio "$(wall_seconds)" "$(awk -v f="$floor" 'BEGIN { print (f < 0.01 ? 0.01 : f) }')")"
    rm -rf -- "$work/project-$kind"
done
