#!/bin/bash
# Times opening, saving and building a project whose author carries COUNT
# attributes in one instance, against the same project with COUNT instances
# of one attribute each (100,000 by default), each against the floor of
# reading the file's bytes: in the program's document
# (bench/pimbrel-manyitems.cpp: its own opening, safe save and build, best of
# three runs) and as the batch build `pimbrel -b` runs them from the command
# line (wall clock and peak memory, through bench/measure.sh).
#   bench/many-items.sh [BUILD_FOLDER] [COUNT]   (defaults: build, 100000)
# Target: the attributes within 2 times the instances.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
count=${2:-100000}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    source "$root/scripts/setup.sh"
    pimbrel_install_packages xvfb xauth time
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$count"
fi

cmake --build "$build" --target pimbrel pimbrel-manyitems >/dev/null
program=$build/src/pimbrel
tool=$build/bench/pimbrel-manyitems

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-manyitems.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

# The sample's chapters, in both projects.
cp -r "$root/examples/sample" "$work/book"
chapters=(chapter1.html chapter2.html text/chapter3.txt chapter4.html)
"$tool" make attributes "$count" "$work/book/attributes.ebkproj" "${chapters[@]}"
"$tool" make instances "$count" "$work/book/instances.ebkproj" "${chapters[@]}"

mkdir -p "$work/home/.config" "$work/home/.local/share" "$work/home/.cache"
printf '[Misc]\nShowWelcomeDialog=0\n' >"$work/home/.config/Pimbrel.conf"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" NO_AT_BRIDGE=1

. "$here/measure.sh"
mib() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }

read -r afloor aopen asave abuild < <("$tool" time "$work/book/attributes.ebkproj")
read -r ifloor iopen isave ibuild < <("$tool" time "$work/book/instances.ebkproj")

printf 'The project document, best of 3 runs (seconds)\n'
printf '%-34s %9s %9s %9s %9s %9s\n' "" "MiB" "floor" open save build
printf '%-34s %9s %9s %9s %9s %9s\n' "$count attributes in one instance" \
    "$(mib "$(stat -c %s "$work/book/attributes.ebkproj")")" "$afloor" "$aopen" "$asave" "$abuild"
printf '%-34s %9s %9s %9s %9s %9s\n' "$count instances" \
    "$(mib "$(stat -c %s "$work/book/instances.ebkproj")")" "$ifloor" "$iopen" "$isave" "$ibuild"
echo
echo "attributes / instances: open $(ratio "$aopen" "$iopen"), save $(ratio "$asave" "$isave")," \
    "build $(ratio "$abuild" "$ibuild")   (target 2x)"
echo "attributes / floor:     open $(ratio "$aopen" "$afloor"), save $(ratio "$asave" "$afloor")"
echo "instances / floor:      open $(ratio "$iopen" "$ifloor"), save $(ratio "$isave" "$ifloor")"
echo
echo "pimbrel -b (peak memory, wall clock)"
measure "$count attributes" "$program" -b "$work/book/attributes.ebkproj"
measure "$count instances" "$program" -b "$work/book/instances.ebkproj"
