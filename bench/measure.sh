# Sourced by the benchmark scripts (which keep their scratch files in $work):
#   measure LABEL COMMAND [ARGUMENTS...]  prints the peak memory (KB) and
#       wall-clock time of one command, through /usr/bin/time -v (Debian
#       package time), with the start of its output;
#   median NAME FIELD  the median of a field of the lines in $work/NAME.runs;
#   ratio A B          A / B as "1.23x".
measure() {
    if [ ! -x /usr/bin/time ]; then
        echo "$0: /usr/bin/time is missing (Debian package time)" >&2
        exit 1
    fi
    label=$1
    shift
    /usr/bin/time -v "$@" >"$work/out" 2>"$work/time" || true
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
    printf '  %-44s %10s KB  %9s  %s\n' "$label" "$kb" "$wall" "$(head -c 160 "$work/out" | tr '\n' ' ')"
}

median() {
    cut -d' ' -f"$2" "$work/$1.runs" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
