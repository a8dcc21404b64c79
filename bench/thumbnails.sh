#!/bin/sh
# Times filling the thumbnail cache for a folder of 300 photographs of
# 3000 x 2000 pixels (the image chooser's work: an 80 x 80 thumbnail of every
# file, kept in the cache) against the decoding floor "djpeg -scale 1/8" of
# every file and the usual tool "convert -thumbnail 80x80" of every file, then
# times opening the folder again from the cache.  Prints the times, their
# ratios, and the peak memory of filling 100 and 300 pictures.
#   bench/thumbnails.sh [BUILD_FOLDER]   (default: build, configured with CMake)
# Needs ImageMagick (convert) and libjpeg-turbo-progs (djpeg); CONVERT may name
# another convert program.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac
if [ -z "${CONVERT:-}" ]; then
    if [ -x /usr/bin/convert ]; then CONVERT=/usr/bin/convert; else CONVERT=convert; fi
fi

cmake --build "$build" --target imaging widgets foundation >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

tool=$work/pimbrel-thumbnails
# The driver links the libraries of the build folder; no CMake change needed.
g++ -std=c++17 -O2 -I"$root/src" "$here/pimbrel-thumbnails.cpp" -o "$tool" \
    "$build/src/imaging/libimaging.a" "$build/src/widgets/libwidgets.a" \
    "$build/src/foundation/libfoundation.a" \
    $(wx-config --cxxflags --libs core,base,xml,html) -ljpeg

# Six different photograph-like pictures (plasma fractals, which compress like
# photographs), copied round-robin into 300 files; the first 100 also go into a
# smaller folder for the memory comparison.
echo "Making 300 photographs of 3000 x 2000 ..."
mkdir "$work/photos" "$work/few"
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

start=$(now)
for f in "$work"/photos/*.jpg; do djpeg -scale 1/8 "$f" >/dev/null; done
floor=$(echo "$start $(now)" | awk '{ printf "%.3f", $2 - $1 }')

start=$(now)
for f in "$work"/photos/*.jpg; do "$CONVERT" "$f" -thumbnail 80x80 "$work/thumbnail.jpg"; done
usual=$(echo "$start $(now)" | awk '{ printf "%.3f", $2 - $1 }')

mkdir -m 700 "$work/cache" "$work/cache-few"
start=$(now)
fill_out=$("$tool" fill "$work/photos" "$work/cache")
fill=$(echo "$start $(now)" | awk '{ printf "%.3f", $2 - $1 }')

start=$(now)
open_out=$("$tool" open "$work/photos" "$work/cache")
open=$(echo "$start $(now)" | awk '{ printf "%.3f", $2 - $1 }')

few_out=$("$tool" fill "$work/few" "$work/cache-few")

echo "$fill_out"
echo "$open_out"
echo "$few_out"
peak() { echo "$1" | sed -n 's/.*peak \([0-9]*\) KB.*/\1/p'; }
awk -v floor="$floor" -v usual="$usual" -v fill="$fill" -v open="$open" \
    -v peak300="$(peak "$fill_out")" -v peak100="$(peak "$few_out")" 'BEGIN {
    printf "\n300 photographs 3000 x 2000, thumbnails 80 x 80\n"
    printf "  djpeg -scale 1/8 (floor)     %8.3f s\n", floor
    printf "  convert -thumbnail 80x80     %8.3f s\n", usual
    printf "  filling the cache (ours)     %8.3f s   %.2f x floor (target <= 1.5), %.2f x convert\n", fill, fill / floor, fill / usual
    printf "  opening from the cache       %8.3f s   fill / open = %.1f (target >= 20)\n", open, fill / open
    printf "  peak memory filling 100      %8d KB\n", peak100
    printf "  peak memory filling 300      %8d KB   %.2f x (flat: about 1)\n", peak300, peak300 / peak100
}'
