# Sourced by the benchmark scripts: measure LABEL COMMAND [ARGUMENTS...]
# prints the peak memory (KB) and wall-clock time of one command, through
# /usr/bin/time -v, with the start of its output.  Needs $work, a scratch
# folder.
measure() {
    label=$1
    shift
    /usr/bin/time -v "$@" >"$work/out" 2>"$work/time" || true
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
    printf '  %-44s %10s KB  %9s  %s\n' "$label" "$kb" "$wall" "$(head -c 160 "$work/out" | tr '\n' ' ')"
}
