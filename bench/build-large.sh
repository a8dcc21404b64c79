#!/bin/sh
# Times the batch program ("pimbrel -b") on generated projects of 1, 2, 4 and 8
# times the chapters: a clean build (empty working folder) and a rebuild of the
# unchanged project, against the floor, "zip" of the same files (those of the
# book the build made) at the compression level the build uses and at -9, and
# against the tools a user might take instead: pandoc, given the chapter files,
# and calibre's ebook-convert, given a page that links them.  Prints every time
# and the ratios, and how many files the rebuild rewrote in the working folder
# and beside the text chapters (none, for an unchanged project).
#   bench/build-large.sh [BUILD_FOLDER] [SCALES] [PEER_SCALES]
#   (defaults: build, "1 2 4 8", "1"; PEER_SCALES "all" runs the peers at
#   every scale)
# 1x is 200 XHTML chapters and 300 plain-text chapters of about 20 KB each,
# with 50 images.  The program needs a display: without one this script runs
# under xvfb-run.  Targets: the 1x build within 2 times the zip floor of the
# same level, 8x within 8.5 times the 1x build, a rebuild no slower than a
# clean build.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
scales=${2:-1 2 4 8}
peer_scales=${3:-1}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

if [ -z "${DISPLAY:-}" ] && [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$scales" "$peer_scales"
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

for tool in bc python3; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (Debian package $tool)" >&2; exit 1; }
done
now() { date +%s.%N; }
seconds() { echo "$2 - $1" | bc; }
ratio() { echo "scale=2; $1 / $2" | bc; }

. "$here/generate-project.sh"

# build PROJECT LOG: one batch build; prints its time.
run_build() {
    start=$(now)
    "$build/src/pimbrel" -b "$1/book.ebkproj" >"$2" 2>&1 || {
        cat "$2" >&2
        exit 1
    }
    seconds "$start" "$(now)"
}

# The files of a build's working folder and the pages made beside the text
# chapters, each with its inode and modification time.
snapshot() {
    (cd "$1" && find build text -type f -printf '%p %i %T@\n' | sort)
}

printf '%-5s %8s %8s %8s %8s %10s %12s %13s %8s %9s\n' scale build rebuild "zip -$level" "zip -9" \
    "build/zip$level" "rebuild/zip$level" "rebuild/build" "build/1x" rewritten
base=
peers=
for scale in $scales; do
    project=$work/project$scale
    make_project "$project" "$scale"
    # shellcheck disable=SC2046
    "$tool" "$project/book.ebkproj" build out/book.epub $(cat "$project/order")

    build_time=$(run_build "$project" "$work/build$scale.log")
    # The same project again, nothing changed: what is already in the working
    # folder with the same bytes should stay as it is.
    snapshot "$project" >"$work/before$scale"
    rebuild_time=$(run_build "$project" "$work/rebuild$scale.log")
    snapshot "$project" >"$work/after$scale"
    rewritten=$(comm -13 "$work/before$scale" "$work/after$scale" | wc -l)

    # The floor: the files the book holds, zipped from the working folder.
    start=$(now)
    (cd "$project/build" && zip -X -r -"$level" -q "$work/floor$scale.zip" mimetype META-INF OPS)
    zip_time=$(seconds "$start" "$(now)")
    start=$(now)
    (cd "$project/build" && zip -X -r -9 -q "$work/floor9-$scale.zip" mimetype META-INF OPS)
    zip9_time=$(seconds "$start" "$(now)")
    rm -f "$work/floor$scale.zip" "$work/floor9-$scale.zip"

    [ -n "$base" ] || base=$build_time
    printf '%-5s %7.2fs %7.2fs %7.2fs %7.2fs %10s %12s %13s %8s %9s\n' "${scale}x" "$build_time" "$rebuild_time" \
        "$zip_time" "$zip9_time" "$(ratio "$build_time" "$zip_time")" "$(ratio "$rebuild_time" "$zip_time")" \
        "$(ratio "$rebuild_time" "$build_time")" "$(ratio "$build_time" "$base")" "$rewritten"

    case " $peer_scales " in
    *" all "* | *" $scale "*)
        if command -v pandoc >/dev/null 2>&1; then
            start=$(now)
            # shellcheck disable=SC2046
            (cd "$project" && pandoc -t epub2 -o "$work/pandoc.epub" --metadata title=Benchmark $(cat order) 2>/dev/null)
            pandoc_time=$(seconds "$start" "$(now)")
            peers="$peers$(printf '%-5s pandoc          %7.2fs  %6s times the build' "${scale}x" "$pandoc_time" \
                "$(ratio "$pandoc_time" "$build_time")")
"
            rm -f "$work/pandoc.epub"
        fi
        if command -v ebook-convert >/dev/null 2>&1; then
            # calibre takes one page and follows its links: a page that links
            # every chapter in reading order (the text chapters through the
            # pages the build made of them).
            {
                echo '<html><head><title>Benchmark</title></head><body>'
                sed -e 's/\.txt$/.html/' -e 's|.*|<p><a href="&">&</a></p>|' "$project/order"
                echo '</body></html>'
            } >"$project/index.html"
            start=$(now)
            ebook-convert "$project/index.html" "$work/calibre.epub" --max-levels 1 >/dev/null 2>&1 ||
                echo "calibre failed at ${scale}x" >&2
            calibre_time=$(seconds "$start" "$(now)")
            peers="$peers$(printf '%-5s calibre         %7.2fs  %6s times the build' "${scale}x" "$calibre_time" \
                "$(ratio "$calibre_time" "$build_time")")
"
            rm -f "$work/calibre.epub"
        fi
        ;;
    esac
    rm -rf "$project"
done
if [ -n "$peers" ]; then
    echo
    echo "The same chapters made into a book by other tools:"
    printf '%s' "$peers"
fi
