#!/bin/sh
# Peak memory and time of huge pictures: the image chooser's 80 x 80 thumbnail
# of a 30001 x 30001 JPEG (odd sides: the decoder's 1/8 scale must still be
# used; target at most 500 MB), opening that JPEG as the cover designer's Add
# Image does (refused by the picture budget), and a cover design template
# holding a 26001 x 26001 JPEG: its thumbnail in the template browser and a
# full render (target at most 600 MB).  Beside the thumbnail, the decoding
# floor "djpeg -scale 1/8" and the usual tool "convert -thumbnail" (with the
# JPEG size hint that lets it scale while decoding).  The pictures are made
# here, a few MB each.
#   bench/pictures.sh [BUILD_FOLDER]   (default: build, configured with CMake)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac
if [ -z "${CONVERT:-}" ]; then
    if [ -x /usr/bin/convert ]; then CONVERT=/usr/bin/convert; else CONVERT=convert; fi
fi

# The template jobs draw: the whole run goes under one X server of its own.
if [ -z "${DISPLAY:-}" ] && [ -z "${PIMBREL_BENCH_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    export PIMBREL_BENCH_DISPLAY=1
    exec xvfb-run -a "$0" "$@"
fi

cmake --build "$build" --target pimbrel-pictures >/dev/null
tool="$build/bench/pimbrel-pictures"

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

. "$here/measure.sh"

echo "Making a 30001 x 30001 and a 26001 x 26001 JPEG, and a template holding the second ..."
"$tool" make-jpeg 30001 30001 "$work/odd.jpg"
"$tool" make-jpeg 26001 26001 "$work/big.jpg"
"$tool" make-template "$work/big.jpg" "$work/big.dtempl"
ls -l "$work/odd.jpg" "$work/big.jpg" "$work/big.dtempl" | awk '{ printf "  %s %d bytes\n", $NF, $5 }'
cat "$work"/*.jpg "$work/big.dtempl" >/dev/null

echo
echo "30001 x 30001 JPEG, thumbnail 80 x 80 (target: at most 500000 KB)"
measure "djpeg -scale 1/8 (floor)" djpeg -scale 1/8 -outfile /dev/null "$work/odd.jpg"
if command -v "$CONVERT" >/dev/null; then
    measure "convert -define jpeg:size=160x160 -thumbnail" \
        "$CONVERT" -define jpeg:size=160x160 "$work/odd.jpg" -thumbnail 80x80 "$work/thumb.jpg"
fi
measure "pimbrel thumbnail (ours)" "$tool" thumbnail "$work/odd.jpg"
echo
echo "30001 x 30001 JPEG opened as a picture (refused by the budget)"
measure "pimbrel open (ours)" "$tool" open "$work/odd.jpg"
echo
echo "Template holding a 26001 x 26001 JPEG (target: at most 600000 KB)"
measure "pimbrel template thumbnail and render (ours)" "$tool" template "$work/big.dtempl"
