#!/bin/bash
# Times opening a project whose title, author, description and first chapter
# title are each LENGTH characters long (16 Mi by default, as a
# project written by another program may hold), against the same project with
# short texts (the floor): from launch until the main window, titled after the
# project, is on screen, and until the program has ended (once it has gone
# idle, everything shown, the watcher closes the window as a window manager
# does).  The
# watcher is bench/pimbrel-startwatch.cpp, as in bench/startup.sh; the runs
# share one user of their own, with the default settings.
# Prints the median of RUNS runs of each, and the ratios.
#   bench/long-texts.sh [BUILD_FOLDER] [RUNS] [LENGTH]   (defaults: build, 5, 16777216)
# Target: the long project within 2 times the short one.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
runs=${2:-5}
length=${3:-16777216}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    source "$root/scripts/setup.sh"
    pimbrel_install_packages xvfb xauth
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" "$length"
fi

cmake --build "$build" --target pimbrel pimbrel-makeproject pimbrel-startwatch >/dev/null
program=$build/src/pimbrel
startwatch=$build/bench/pimbrel-startwatch
make=$build/bench/pimbrel-makeproject

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-longtexts.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

# The sample's chapters, in both projects.
cp -r "$root/examples/sample" "$work/book"
chapters=(chapter1.html chapter2.html text/chapter3.txt chapter4.html)
"$make" "$work/book/short.ebkproj" build out/short.epub "${chapters[@]}"
"$make" --texts "$length" "$work/book/long.ebkproj" build out/long.epub "${chapters[@]}"

mkdir -p "$work/home/.config" "$work/home/.local/share" "$work/home/.cache"
printf '[Misc]\nShowWelcomeDialog=0\n' >"$work/home/.config/Pimbrel.conf"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" NO_AT_BRIDGE=1

# watch NAME: one run of the program on NAME.ebkproj; appends "window total peak".
watch() {
    local line shown total peak status
    line=$(cd "$work" && "$startwatch" --title "$1 - Quenlark Pimbrel" -- "$program" "$work/book/$1.ebkproj" \
        2>/dev/null | tail -n 1)
    read -r shown total peak status <<<"$line"
    if [ "$status" != 0 ]; then
        echo "$1: exit status $status" >&2
    fi
    echo "$shown $total $peak" >>"$work/$1.runs"
}

# One round to fill the caches, then the measured ones.
watch short
watch long
rm -f "$work"/*.runs
for _ in $(seq "$runs"); do
    watch short
    watch long
done

. "$here/measure.sh"
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

printf 'Opening a project, median of %s runs under one Xvfb (seconds; peaks in MiB)\n' "$runs"
printf '%-44s %12s %12s %9s\n' "" "window shown" "to the end" peak
printf '%-44s %12s %12s %9s\n' "short texts (floor)" "$(median short 1)" "$(median short 2)" \
    "$(mib "$(median short 3)")"
printf '%-44s %12s %12s %9s\n' "texts of $length characters" "$(median long 1)" "$(median long 2)" \
    "$(mib "$(median long 3)")"
echo
echo "long / short, window shown:   $(ratio "$(median long 1)" "$(median short 1)")"
echo "long / short, to the end:     $(ratio "$(median long 2)" "$(median short 2)")   (target 2x)"
