#!/bin/sh
# Times the audio batch (eSpeak NG to WAV, LAME to MP3, one chapter after the
# other) on generated chapters, and shows that the program itself stays idle
# while its children work: its own processor time beside the children's and
# the wall time. In the same run it times the floor (the same eSpeak NG and
# LAME commands run back to back from the shell) and the pipeline a user
# would type instead ("espeak-ng --stdout | lame -").
#   bench/audio.sh [BUILD_FOLDER]   (default: build, configured with CMake)
# AUDIO_BENCH_CHAPTERS chapters of about 13 KB each (default 14, close to a
# minute of work on one core).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
case "$build" in /*) ;; *) build=$(pwd)/$build ;; esac
chapters=${AUDIO_BENCH_CHAPTERS:-14}
bitrate=64

cmake --build "$build" --target pimbrel-audiobatch >/dev/null
tool=$build/bench/pimbrel-audiobatch

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-audio.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

mkdir -p "$work/book" "$work/batch" "$work/floor" "$work/pipe"
i=1
while [ "$i" -le "$chapters" ]; do
    name=$(printf 'ch%03d' "$i")
    awk -v seed="$i" 'BEGIN {
        srand(seed)
        n = split("the quick brown fox jumps over a lazy dog while seven bright stars shine above quiet hills and rivers", w, " ")
        print "<html><head><title>Chapter " seed "</title></head><body>"
        for (p = 0; p < 40; p++) {
            s = "<p>"
            for (k = 0; k < 60; k++) s = s w[int(rand() * n) + 1] " "
            print s ".</p>"
        }
        print "</body></html>"
    }' >"$work/book/$name.html"
    i=$((i + 1))
done

now() { date +%s.%N; }

# Our batch.
LC_ALL=C.UTF-8 "$tool" espeak-ng lame "$bitrate" "$work/batch" "$work"/book/*.html >"$work/batch.txt"
value() { sed -n "s/^$1 //p" "$work/batch.txt"; }
wall=$(value wall)
own=$(value own_cpu)
children=$(value children_cpu)
passes=$(value passes)

# The floor: the same two programs with the same options, back to back.
voice="-v en-gb-x-rp -s 173 -a 100 -p 49 -m"
start=$(now)
for f in "$work"/book/*.html; do
    b=$(basename "$f" .html)
    espeak-ng $voice -w "$work/floor/$b.wav" -f "$f"
    lame --quiet -b "$bitrate" --tt "$b" --tg Speech "$work/floor/$b.wav" "$work/floor/$b.mp3"
    rm -f "$work/floor/$b.wav"
done
floor=$(echo "$(now) - $start" | bc)

# The usual shell pipeline.
start=$(now)
for f in "$work"/book/*.html; do
    b=$(basename "$f" .html)
    espeak-ng $voice --stdout -f "$f" | lame --quiet -b "$bitrate" --tt "$b" --tg Speech - "$work/pipe/$b.mp3"
done
pipe=$(echo "$(now) - $start" | bc)

made=$(ls "$work/batch"/*.mp3 2>/dev/null | wc -l)
printf 'chapters:                      %d (MP3 files made by the batch: %d)\n' "$chapters" "$made"
printf 'batch wall time:               %.2f s (%s event-loop passes)\n' "$wall" "$passes"
printf 'our own CPU time:              %.3f s = %.2f%% of the wall time\n' "$own" "$(echo "scale=4; 100 * $own / $wall" | bc)"
printf 'children CPU time:             %.2f s\n' "$children"
printf 'floor (same commands, serial): %.2f s   batch/floor: %s\n' "$floor" "$(echo "scale=3; $wall / $floor" | bc)"
printf 'espeak-ng | lame pipeline:     %.2f s   batch/pipeline: %s\n' "$pipe" "$(echo "scale=3; $wall / $pipe" | bc)"
