#!/bin/bash
# Times Compile (F5) in the main window against "pimbrel -b" on the same
# generated project, under one Xvfb:
#   - the main window opens a fresh copy of the project, and F5 is pressed
#     twice: the first compile converts the plain-text chapters and fills the
#     working folder, the second finds both made already;
#   - "pimbrel -b" builds another fresh copy twice, the same first and later
#     build, from the program's start to its end;
#   - the floor of the two: "pimbrel -v", the toolkit starting and ending.
# The watcher (bench/pimbrel-startwatch.cpp) presses the key as a keyboard
# would and times until the program's event loop runs again.  The runs share
# one user of their own, with the default settings and the welcome dialog off.
# Prints the median of RUNS runs of each, wall-clock and processor time (the
# figure that other work on the machine disturbs least), and the ratios.
#   bench/compile-gui.sh [BUILD_FOLDER] [SCALE] [RUNS]   (defaults: build, 4, 5)
# SCALE 4 is 2,000 chapters: 800 XHTML and 1,200 plain-text chapters of about
# 20 KB each, with 50 images.
# Target: each F5 within 1.1 times the batch build of the same kind (first or
# later).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
scale=${2:-4}
runs=${3:-5}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    source "$root/scripts/setup.sh"
    pimbrel_install_packages xvfb xauth python3
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$scale" "$runs"
fi

cmake --build "$build" --target pimbrel pimbrel-makeproject pimbrel-startwatch >/dev/null
startwatch=$build/bench/pimbrel-startwatch
program=$build/src/pimbrel

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-compile.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

mkdir -p "$work/home/.config" "$work/home/.local/share" "$work/home/.cache"
printf '[Misc]\nShowWelcomeDialog=0\n' >"$work/home/.config/Pimbrel.conf"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" NO_AT_BRIDGE=1

. "$here/generate-project.sh"
make_project "$work/project" "$scale"
# shellcheck disable=SC2046
"$build/bench/pimbrel-makeproject" "$work/project/book.ebkproj" build out/book.epub $(cat "$work/project/order")
chapters=$(wc -l <"$work/project/order")

# fresh NAME: a copy of the generated project, as it was made.  The copy is
# written out before anything is timed, so that no compile shares the disk
# with the copy's writing.
fresh() {
    rm -rf "$work/$1"
    cp -a "$work/project" "$work/$1"
    sync
}

# The F5 times of one main window: "first cpu second cpu" (wall-clock and
# processor seconds of each compile).
gui() {
    fresh gui
    local lines
    lines=$("$startwatch" --title "book - Quenlark Pimbrel" --press F5 --press F5 -- \
        "$program" "$work/gui/book.ebkproj" 2>/dev/null)
    if [ ! -f "$work/gui/out/book.epub" ]; then
        echo "F5 made no book" >&2
        exit 1
    fi
    echo "$lines" | awk '$1 == "press" { printf "%s%s %s", sep, $3, $4; sep = " " } END { print "" }'
}

# One run of the program with the arguments, start to end: "wall cpu".
whole() {
    local TIMEFORMAT='%R %U %S' times
    times=$( { time "$program" "$@" >/dev/null 2>&1; } 2>&1)
    echo "$times" | awk '{ printf "%s %.2f\n", $1, $2 + $3 }'
}

# The batch builds of one fresh copy: "wall cpu" of the first, then of the later.
batch() {
    fresh batch
    whole -b "$work/batch/book.ebkproj"
    whole -b "$work/batch/book.ebkproj"
}

for run in $(seq 0 "$runs"); do
    # The main window and the batch build take turns at going first.
    if [ $((run % 2)) -eq 0 ]; then
        f5=$(gui)
        builds=$(batch)
    else
        builds=$(batch)
        f5=$(gui)
    fi
    first=$(echo "$builds" | sed -n 1p)
    later=$(echo "$builds" | sed -n 2p)
    version=$(whole -v)
    # The first round fills the caches and is not counted.
    [ "$run" -gt 0 ] || continue
    echo "run $run (wall, processor): F5 $f5; pimbrel -b $first, $later"
    echo "$f5" | cut -d' ' -f1,2 >>"$work/f5first.runs"
    echo "$f5" | cut -d' ' -f3,4 >>"$work/f5later.runs"
    echo "$first" >>"$work/batchfirst.runs"
    echo "$later" >>"$work/batchlater.runs"
    echo "$version" >>"$work/version.runs"
done

# median NAME FIELD (1 wall-clock, 2 processor seconds)
. "$here/measure.sh"

echo "Compile of $chapters chapters, median of $runs runs under one Xvfb (seconds)"
printf '%-44s %9s %11s\n' "" wall processor
for row in "f5first:F5 in the main window, first" "batchfirst:pimbrel -b, first (start to end)" \
    "f5later:F5 in the main window, again" "batchlater:pimbrel -b, again (start to end)" \
    "version:pimbrel -v (floor of the batch build)"; do
    printf '%-44s %9s %11s\n' "${row#*:}" "$(median "${row%%:*}" 1)" "$(median "${row%%:*}" 2)"
done
echo
for kind in first later; do
    printf 'F5 / pimbrel -b, %-6s wall %s, processor %s   (target 1.1x)\n' "$kind:" \
        "$(ratio "$(median "f5$kind" 1)" "$(median "batch$kind" 1)")" \
        "$(ratio "$(median "f5$kind" 2)" "$(median "batch$kind" 2)")"
done
