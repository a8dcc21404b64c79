#!/bin/sh
# Times the EPUB compiler on a large generated project against "zip -X -r -9"
# of the same files.
#   bench/build-large.sh [BUILD_FOLDER]   (default: build, configured with CMake)
# Generates 200 XHTML chapters and 300 plain-text chapters of about 20 KB each
# and 50 images, builds the book with bench/pimbrel-buildbook, zips the
# working folder the build produced, and prints both times and their ratio.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

cmake --build "$build" --target epub model foundation >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

tool=$work/pimbrel-buildbook
# The tool links the libraries of the build folder; no CMake change needed.
g++ -std=c++17 -O2 -I"$root/src" "$here/pimbrel-buildbook.cpp" -o "$tool" \
    "$build/src/epub/libepub.a" "$build/src/model/libmodel.a" \
    "$build/src/foundation/libfoundation.a" $(wx-config --cxxflags --libs base,xml) -lexpat

project=$work/project
mkdir -p "$project/chapters" "$project/text" "$project/images"

# About 20 KB of varied text: one paragraph of pseudo-random words per line.
python3 - "$project" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(7)
words = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
         "incididunt ut labore et dolore magna aliqua stra\u00dfe gr\u00fc\u00dfe caf\u00e9").split()
def paragraphs(n):
    out, size = [], 0
    while size < n:
        p = " ".join(random.choice(words) for _ in range(random.randint(40, 120))).capitalize() + "."
        out.append(p)
        size += len(p.encode()) + 8
    return out
head = ('<?xml version="1.0" encoding="utf-8"?>\n'
        '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">\n'
        '<html xmlns="http://www.w3.org/1999/xhtml">\n<head><title>Chapter %d</title></head>\n<body>\n')
for i in range(200):
    with open(os.path.join(root, "chapters", "ch%03d.xhtml" % i), "w", encoding="utf-8") as f:
        f.write(head % i + "<h1>Chapter %d</h1>\n" % i)
        f.writelines("<p>%s</p>\n" % p for p in paragraphs(20000))
        f.write("</body>\n</html>\n")
for i in range(300):
    with open(os.path.join(root, "text", "t%03d.txt" % i), "w", encoding="utf-8") as f:
        f.write("Text chapter %d\n\n" % i)
        f.writelines(p + "\n\n" for p in paragraphs(20000))
PY
for i in $(seq -w 0 49); do
    convert -size 400x300 "plasma:fractal" -seed "$i" "$project/images/img$i.jpg" 2>/dev/null ||
        head -c 40000 /dev/urandom >"$project/images/img$i.jpg"
done

set --
for f in "$project"/chapters/*.xhtml; do set -- "$@" "chapters/$(basename "$f")"; done
for f in "$project"/text/*.txt; do set -- "$@" "text/$(basename "$f")"; done

start=$(date +%s.%N)
"$tool" "$project" build "$work/book.epub" - "$@" >"$work/build.log" || {
    cat "$work/build.log"
    exit 1
}
end=$(date +%s.%N)
build_time=$(echo "$end - $start" | bc)

start=$(date +%s.%N)
(cd "$project" && zip -X -r -9 -q "$work/plain.zip" chapters text images)
end=$(date +%s.%N)
zip_time=$(echo "$end - $start" | bc)

ratio=$(echo "scale=2; $build_time / $zip_time" | bc)
printf 'pimbrel build: %.2f s\nzip -X -r -9:  %.2f s\nratio:         %s\n' "$build_time" "$zip_time" "$ratio"
