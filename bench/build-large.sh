#!/bin/sh
# Times the batch program ("pimbrel -b") on generated projects of 1, 2, 4 and 8
# times the chapters, against the floor: "zip" of the same files (those of the
# book the build made) at the compression level the build uses and at -9.
# Prints every time and the ratios; with pandoc installed, also the time pandoc
# takes to make a book of the 1x chapters.
#   bench/build-large.sh [BUILD_FOLDER] [SCALES]   (defaults: build, "1 2 4 8")
# 1x is 200 XHTML chapters and 300 plain-text chapters of about 20 KB each,
# with 50 images.  The program needs a display: without one this script runs
# under xvfb-run.  Targets: the 1x build within 2 times the zip floor of the
# same level, 8x within 8.5 times the 1x build.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
scales=${2:-1 2 4 8}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

if [ -z "${DISPLAY:-}" ] && [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$scales"
fi

# The program, and the tool that writes the project files as the program's
# own document saves them.
cmake --build "$build" --target pimbrel pimbrel-makeproject >/dev/null
tool=$build/bench/pimbrel-makeproject

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

# A clean user: default settings (compression level -1, zlib's 6), nothing
# of the user running the benchmark.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
level=6

now() { date +%s.%N; }
seconds() { echo "$2 - $1" | bc; }
ratio() { echo "scale=2; $1 / $2" | bc; }

# project FOLDER SCALE: 200*SCALE XHTML and 300*SCALE text chapters, 50 images.
make_project() {
    mkdir -p "$1/chapters" "$1/text" "$1/images" "$1/out"
    python3 - "$1" "$2" <<'PY'
import os, random, sys
root, scale = sys.argv[1], int(sys.argv[2])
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
for i in range(200 * scale):
    with open(os.path.join(root, "chapters", "ch%04d.xhtml" % i), "w", encoding="utf-8") as f:
        f.write(head % i + "<h1>Chapter %d</h1>\n" % i)
        f.writelines("<p>%s</p>\n" % p for p in paragraphs(20000))
        f.write("</body>\n</html>\n")
for i in range(300 * scale):
    with open(os.path.join(root, "text", "t%04d.txt" % i), "w", encoding="utf-8") as f:
        f.write("Text chapter %d\n\n" % i)
        f.writelines(p + "\n\n" for p in paragraphs(20000))
PY
    for i in $(seq -w 0 49); do
        convert -size 400x300 "plasma:fractal" -seed "$i" "$1/images/img$i.jpg" 2>/dev/null ||
            head -c 40000 /dev/urandom >"$1/images/img$i.jpg"
    done
    # Reading order: each XHTML chapter, then its text chapters.
    (cd "$1" && ls chapters/*.xhtml text/*.txt) >"$1/order"
}

printf '%-6s %9s %9s %9s %10s %10s %10s\n' scale build "zip -$level" "zip -9" "build/zip$level" "build/zip9" "build/1x"
base=
for scale in $scales; do
    project=$work/project$scale
    make_project "$project" "$scale"
    # shellcheck disable=SC2046
    "$tool" "$project/book.ebkproj" build out/book.epub $(cat "$project/order")

    start=$(now)
    "$build/src/pimbrel" -b "$project/book.ebkproj" >"$work/build$scale.log" 2>&1 || {
        cat "$work/build$scale.log"
        exit 1
    }
    build_time=$(seconds "$start" "$(now)")

    # The floor: the files the book holds, zipped from the working folder.
    start=$(now)
    (cd "$project/build" && zip -X -r -"$level" -q "$work/floor$scale.zip" mimetype META-INF OPS)
    zip_time=$(seconds "$start" "$(now)")
    start=$(now)
    (cd "$project/build" && zip -X -r -9 -q "$work/floor9-$scale.zip" mimetype META-INF OPS)
    zip9_time=$(seconds "$start" "$(now)")

    [ -n "$base" ] || base=$build_time
    printf '%-6s %8.2fs %8.2fs %8.2fs %10s %10s %10s\n' "${scale}x" "$build_time" "$zip_time" "$zip9_time" \
        "$(ratio "$build_time" "$zip_time")" "$(ratio "$build_time" "$zip9_time")" "$(ratio "$build_time" "$base")"
    if [ "$scale" = 1 ] && command -v pandoc >/dev/null 2>&1; then
        start=$(now)
        # shellcheck disable=SC2046
        (cd "$project" && pandoc -t epub2 -o "$work/pandoc.epub" --metadata title=Benchmark $(cat order) 2>/dev/null)
        pandoc_time=$(seconds "$start" "$(now)")
        printf '       pandoc: %.2fs (%s times the build)\n' "$pandoc_time" "$(ratio "$pandoc_time" "$build_time")"
    fi
    rm -rf "$project"
done
