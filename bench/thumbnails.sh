#!/bin/sh
# Times the image chooser on a folder of 300 photographs of 3000 x 2000
# pixels, the real dialog (bench/pimbrel-thumbnails.cpp) from choosing the
# folder until every 80 x 80 thumbnail is shown:
#   - the first fill, with an empty thumbnail cache (every file decoded and
#     added to the cache), against the decoding floor: libjpeg decoding every
#     file at 1/8 scale in one process (bench/pimbrel-jpegfloor.cpp), and for
#     reference "djpeg -scale 1/8" started once per file; and against the
#     usual tool, ImageMagick: "convert FILE -thumbnail 80x80 OUT" run once per
#     file (the loop a user writes), and "mogrify -thumbnail 80x80" over the
#     whole folder in one process;
#   - the reopen, in a new process, from the full cache.
# Prints the times, their ratios, the longest tick of the filling (how long
# the dialog stops answering at most) and the peak memory of filling 100 and
# 300 pictures.  Targets: the first fill at most 1.3 x the floor, the reopen
# at most 0.5 s.
#   bench/thumbnails.sh [BUILD_FOLDER]   (default: build, configured with CMake)
# Needs ImageMagick (convert, mogrify) and libjpeg-turbo-progs (djpeg); CONVERT
# and MOGRIFY may name other programs.  Runs under an X server of its own
# (xvfb-run) when DISPLAY is not set.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac
if [ -z "${CONVERT:-}" ]; then
    if [ -x /usr/bin/convert ]; then CONVERT=/usr/bin/convert; else CONVERT=convert; fi
fi
if [ -z "${MOGRIFY:-}" ]; then
    if [ -x /usr/bin/mogrify ]; then MOGRIFY=/usr/bin/mogrify; else MOGRIFY=mogrify; fi
fi

# The chooser is a window: the whole run goes under one X server.
if [ -z "${DISPLAY:-}" ] && [ -z "${PIMBREL_BENCH_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    export PIMBREL_BENCH_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

cmake --build "$build" --target pimbrel-thumbnails pimbrel-jpegfloor >/dev/null
tool=$build/bench/pimbrel-thumbnails
floor_tool=$build/bench/pimbrel-jpegfloor

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

# Six different photograph-like pictures (plasma fractals, which compress like
# photographs), copied round-robin into 300 files; the first 100 also go into a
# smaller folder for the memory comparison.
echo "Making 300 photographs of 3000 x 2000 ..."
mkdir "$work/photos" "$work/few" "$work/thumbnails"
for i in 1 2 3 4 5 6; do
    "$CONVERT" -size 3000x2000 -seed "$i" plasma:fractal -quality 90 "$work/base$i.jpg"
done
n=1
while [ "$n" -le 300 ]; do
    name=$(printf 'photo%03d.jpg' "$n")
    cp "$work/base$(( (n - 1) % 6 + 1 )).jpg" "$work/photos/$name"
    [ "$n" -le 100 ] && cp "$work/photos/$name" "$work/few/$name"
    n=$((n + 1))
done
# Every run reads the files from memory.
cat "$work"/photos/*.jpg >/dev/null

now() { date +%s.%N; }
since() { echo "$1 $(now)" | awk '{ printf "%.3f", $2 - $1 }'; }
# The first number after a word in a line of a driver.
field() { echo "$1" | sed -n "s/.*$2 \([0-9.]*\).*/\1/p"; }

echo "Timing the floor and the usual tools ..."
floor_out=$("$floor_tool" "$work"/photos/*.jpg)
floor=$(field "$floor_out" floor)

start=$(now)
for f in "$work"/photos/*.jpg; do djpeg -scale 1/8 "$f" >/dev/null; done
djpeg_each=$(since "$start")

start=$(now)
for f in "$work"/photos/*.jpg; do "$CONVERT" "$f" -thumbnail 80x80 "$work/thumbnail.jpg"; done
convert_each=$(since "$start")

start=$(now)
"$MOGRIFY" -path "$work/thumbnails" -thumbnail 80x80 "$work"/photos/*.jpg
mogrify_all=$(since "$start")

echo "Timing the chooser ..."
mkdir -m 700 "$work/cache" "$work/cache-few"
fill_out=$("$tool" "$work/photos" "$work/cache")
open_out=$("$tool" "$work/photos" "$work/cache")
few_out=$("$tool" "$work/few" "$work/cache-few")

echo "  first fill: $fill_out"
echo "  reopen:     $open_out"
echo "  fill 100:   $few_out"
awk -v floor="$floor" -v djpeg="$djpeg_each" -v convert="$convert_each" -v mogrify="$mogrify_all" \
    -v fill="$(field "$fill_out" shown)" -v open="$(field "$open_out" shown)" \
    -v filltick="$(field "$fill_out" 'longest tick')" -v opentick="$(field "$open_out" 'longest tick')" \
    -v peak300="$(field "$fill_out" peak)" -v peak100="$(field "$few_out" peak)" 'BEGIN {
    printf "\n300 photographs 3000 x 2000, thumbnails 80 x 80, the image chooser\n"
    printf "  floor: libjpeg at 1/8, one process    %8.3f s\n", floor
    printf "  djpeg -scale 1/8, one run per file    %8.3f s   %.2f x floor\n", djpeg, djpeg / floor
    printf "  convert -thumbnail 80x80, per file    %8.3f s   %.2f x floor\n", convert, convert / floor
    printf "  mogrify -thumbnail 80x80, one process %8.3f s   %.2f x floor\n", mogrify, mogrify / floor
    printf "  first fill (ours)                     %8.3f s   %.2f x floor (target <= 1.3), %.2f x djpeg, %.2f x convert, %.2f x mogrify\n", \
        fill, fill / floor, fill / djpeg, fill / convert, fill / mogrify
    printf "  reopen from the cache (ours)          %8.3f s   (target <= 0.5 s), first fill / reopen = %.1f\n", \
        open, fill / open
    printf "  longest tick: first fill %.1f ms, reopen %.1f ms\n", filltick, opentick
    printf "  peak memory filling 100               %8d KB\n", peak100
    printf "  peak memory filling 300               %8d KB   %.2f x (flat: about 1)\n", peak300, peak300 / peak100
}'
