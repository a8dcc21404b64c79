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
# Prints the median of RUNS runs of each and the ratios.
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
    # The watcher needs Xlib's and the XTEST extension's headers.
    source "$root/scripts/setup.sh"
    pimbrel_install_packages xvfb xauth libx11-dev libxtst-dev python3 bc
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$scale" "$runs"
fi

cmake --build "$build" --target pimbrel pimbrel-makeproject >/dev/null
program=$build/src/pimbrel

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-compile.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

g++ -std=c++17 -O2 -Wall -Wextra "$here/pimbrel-startwatch.cpp" -o "$work/startwatch" -lX11 -lXtst

mkdir -p "$work/home/.config" "$work/home/.local/share" "$work/home/.cache"
printf '[Misc]\nShowWelcomeDialog=0\n' >"$work/home/.config/Pimbrel.conf"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" NO_AT_BRIDGE=1

. "$here/generate-project.sh"
make_project "$work/project" "$scale"
# shellcheck disable=SC2046
"$build/bench/pimbrel-makeproject" "$work/project/book.ebkproj" build out/book.epub $(cat "$work/project/order")
chapters=$(wc -l <"$work/project/order")

# fresh NAME: a copy of the generated project, as it was made.
fresh() {
    rm -rf "$work/$1"
    cp -a "$work/project" "$work/$1"
}

# The F5 times of one main window: "first second".
gui() {
    fresh gui
    local lines
    lines=$("$work/startwatch" --title "book - Quenlark Pimbrel" --press F5 --press F5 -- \
        "$program" "$work/gui/book.ebkproj" 2>/dev/null)
    if [ ! -f "$work/gui/out/book.epub" ]; then
        echo "F5 made no book" >&2
        exit 1
    fi
    echo "$lines" | awk '$1 == "press" { printf "%s ", $3 } END { print "" }'
}

# The time of one run of the program with the arguments, from start to end.
whole() {
    local line
    line=$("$work/startwatch" -- "$program" "$@" 2>/dev/null | tail -n 1)
    echo "$line" | cut -d' ' -f2
}

for run in $(seq 0 "$runs"); do
    f5=$(gui)
    fresh batch
    first=$(whole -b "$work/batch/book.ebkproj")
    later=$(whole -b "$work/batch/book.ebkproj")
    version=$(whole -v)
    # The first round fills the caches and is not counted.
    [ "$run" -gt 0 ] || continue
    echo "$f5" | cut -d' ' -f1 >>"$work/f5first.runs"
    echo "$f5" | cut -d' ' -f2 >>"$work/f5later.runs"
    echo "$first" >>"$work/batchfirst.runs"
    echo "$later" >>"$work/batchlater.runs"
    echo "$version" >>"$work/version.runs"
done

median() { sort -g "$work/$1.runs" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }

f5first=$(median f5first)
f5later=$(median f5later)
batchfirst=$(median batchfirst)
batchlater=$(median batchlater)
version=$(median version)

echo "Compile of $chapters chapters, median of $runs runs under one Xvfb (seconds)"
printf '%-52s %9s\n' "F5 in the main window, first" "$f5first"
printf '%-52s %9s\n' "pimbrel -b, first (start to end)" "$batchfirst"
printf '%-52s %9s\n' "F5 in the main window, again" "$f5later"
printf '%-52s %9s\n' "pimbrel -b, again (start to end)" "$batchlater"
printf '%-52s %9s\n' "pimbrel -v (floor of the batch build)" "$version"
echo
echo "F5 / pimbrel -b, first:   $(ratio "$f5first" "$batchfirst")   (target 1.1x)"
echo "F5 / pimbrel -b, again:   $(ratio "$f5later" "$batchlater")   (target 1.1x)"
