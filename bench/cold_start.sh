#!/usr/bin/env bash
# Cold start to the first drawn frame, headless at 1080 x 2340, as a ratio to the floor program
# (bench/floor_cold_start.cpp: start SDL, open one font, draw one line, read the frame back).
# Goal: at most 2x. Medians of N runs of each, measured in the same run.
#   bench/cold_start.sh [build folder, default build/release] [runs, default 21]
set -euo pipefail
build=${1:-build/release}
runs=${2:-21}
app="$build/selvanor"
floor="$build/bench/bench_floor_cold_start"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'frames 1\n' >"$dir/first-frame"

median_ms() { # command...
    local times=()
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s%N)
        times+=($(( (t1 - t0) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

"$floor" || { echo "the floor program failed"; exit 1; }
floor_ms=$(median_ms "$floor")
demo_ms=$(median_ms "$app" --headless --demo --data-dir "$dir/data" --script "$dir/first-frame")
app_ms=$(median_ms "$app" --headless --data-dir "$dir/data" --no-analytics --script "$dir/first-frame")
echo "floor (SDL + one font + one line + read back): ${floor_ms} ms"
echo "selvanor --demo, first frame:                  ${demo_ms} ms  ratio $(awk "BEGIN{printf \"%.2f\", $demo_ms/$floor_ms}")"
echo "selvanor (app scene), first frame:             ${app_ms} ms  ratio $(awk "BEGIN{printf \"%.2f\", $app_ms/$floor_ms}")"
