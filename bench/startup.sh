#!/bin/bash
# Times start-up and takes its peak resident memory, all under one Xvfb:
#   - "pimbrel sample.ebkproj": from launch until the main window, titled
#     "sample - Quenlark Pimbrel", is on screen with the sample book open;
#     the window is then closed as a window manager closes it, once the
#     program has gone idle, and the peak covers the whole run;
#   - the floor: a minimal toolkit frame (bench/minimal-frame.cpp), the same
#     way and under the same conditions: without a window manager, and with
#     the toolkit's GL set-up skipped (GDK_GL=disable), as the program's own
#     main() skips it. For information, the frame as a plain toolkit program
#     starts it, GL set up (on a bare X server the toolkit sets GL up for
#     every window), with no ratio: that is not what the program does;
#   - "pimbrel -v" (the toolkit starts and ends, nothing else), the floor of
#     a build from the command line;
#   - "pimbrel -b sample.ebkproj", and the usual tool a user would take
#     instead: pandoc making an EPUB 2 of the same chapters.
# The watcher (bench/pimbrel-startwatch.cpp) sees the window from outside
# and takes the peak from wait4, the figure "/usr/bin/time -v" gives.  The
# runs share one user of their own, with the default settings.
# Prints the median of RUNS runs of each, and the ratios.
#   bench/startup.sh [BUILD_FOLDER] [RUNS]   (defaults: build, 9)
# Targets: the main window within 2 times the minimal frame started the same
# way, its peak at most 60 MiB; the batch build within 2 times "pimbrel -v".
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
runs=${2:-9}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    source "$root/scripts/setup.sh"
    pimbrel_install_packages xvfb xauth pandoc
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

cmake --build "$build" --target pimbrel pimbrel-startwatch pimbrel-minimal-frame >/dev/null
program=$build/src/pimbrel
startwatch=$build/bench/pimbrel-startwatch
frame=$build/bench/pimbrel-minimal-frame

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-startup.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

cp -r "$root/examples/sample" "$work/sample"
chapters=("$work/sample/chapter1.html" "$work/sample/chapter2.html" "$work/sample/text/chapter3.txt"
          "$work/sample/chapter4.html")

# A user of its own with the default settings, except that the welcome dialog
# is off so that the main window is the first thing on screen.  The first
# round makes the user's data folder; the measured ones find it, as a user's
# later runs do.
mkdir -p "$work/home/.config" "$work/home/.local/share" "$work/home/.cache"
printf '[Misc]\nShowWelcomeDialog=0\n' >"$work/home/.config/Pimbrel.conf"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" NO_AT_BRIDGE=1
unset GDK_GL

# watch NAME [--title TITLE] -- COMMAND...: one run; appends "window total peak" to NAME's list.
watch() {
    local name=$1
    shift
    local line
    line=$(cd "$work" && "$startwatch" "$@" 2>/dev/null | tail -n 1)
    read -r shown total peak status <<<"$line"
    if [ "$status" != 0 ]; then
        echo "$name: exit status $status" >&2
    fi
    echo "$shown $total $peak" >>"$work/$name.runs"
}

round() {
    watch floor --title "Minimal wx frame" -- env GDK_GL=disable "$frame"
    watch plainframe --title "Minimal wx frame" -- "$frame"
    watch window --title "sample - Quenlark Pimbrel" -- "$program" "$work/sample/sample.ebkproj"
    watch version -- "$program" -v
    watch batch -- "$program" -b "$work/sample/sample.ebkproj"
    watch pandoc -- pandoc -t epub2 -o "$work/pandoc.epub" "${chapters[@]}"
}

# One round to fill the caches, then the measured ones.
round
rm -f "$work"/*.runs
for _ in $(seq "$runs"); do
    round
done

# median NAME FIELD (fields: 1 window, 2 total, 3 peak KiB) and ratio A B.
. "$here/measure.sh"
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

floor=$(median floor 1)
plain=$(median plainframe 1)
window=$(median window 1)
version=$(median version 2)
batch=$(median batch 2)
pandoc=$(median pandoc 2)

echo "Start-up, median of $runs runs under one Xvfb (times in seconds, peaks in MiB)"
printf '%-48s %9s %9s\n' "" time peak
printf '%-48s %9s %9s\n' "minimal frame, GL set-up skipped (floor)" "$floor" "$(mib "$(median floor 3)")"
printf '%-48s %9s %9s\n' "minimal frame, GL set up (information only)" "$plain" "$(mib "$(median plainframe 3)")"
printf '%-48s %9s %9s\n' "pimbrel, main window with the sample open" "$window" "$(mib "$(median window 3)")"
printf '%-48s %9s %9s\n' "pimbrel -v (floor of the batch build)" "$version" "$(mib "$(median version 3)")"
printf '%-48s %9s %9s\n' "pimbrel -b sample" "$batch" "$(mib "$(median batch 3)")"
printf '%-48s %9s %9s\n' "pandoc, the same chapters to EPUB 2" "$pandoc" "$(mib "$(median pandoc 3)")"
echo
echo "main window / minimal frame, both without GL: $(ratio "$window" "$floor")   (target 2x; peak target 60 MiB)"
echo "pimbrel -b / pimbrel -v:                      $(ratio "$batch" "$version")   (target 2x)"
echo "pimbrel -b / pandoc:                          $(ratio "$batch" "$pandoc")"
