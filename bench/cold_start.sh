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
# A returning user (born 5 March 1990): the first frame is the main page with its forecast.
export XDG_CONFIG_HOME="$dir/config" SELVANOR_SAVE_PASSWORD=cold-start
printf '{"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000","CurrentTheme":"LigthTheme","IsFirstLoad":false,"CountOfDarkWatched":0,"Themes":[]}\n' >"$dir/profile.json"
"$app" profile import "$dir/profile.json" --data-dir "$dir/main" >/dev/null
floor_ms=$(median_ms "$floor")
# Warm: decoded sprites come from the sprite cache (every start after the first).
export XDG_CACHE_HOME="$dir/cache"
"$app" --headless --demo --data-dir "$dir/data" --script "$dir/first-frame" >/dev/null 2>&1
"$app" --headless --data-dir "$dir/data" --no-analytics --script "$dir/first-frame" >/dev/null 2>&1
"$app" --headless --data-dir "$dir/main" --no-analytics --script "$dir/first-frame" >/dev/null 2>&1
demo_ms=$(median_ms "$app" --headless --demo --data-dir "$dir/data" --script "$dir/first-frame")
app_ms=$(median_ms "$app" --headless --data-dir "$dir/data" --no-analytics --script "$dir/first-frame")
main_ms=$(median_ms "$app" --headless --data-dir "$dir/main" --no-analytics --script "$dir/first-frame")
# First start ever: an empty sprite cache each time (PNGs inflated, cache written).
fresh() { XDG_CACHE_HOME=$(mktemp -d -p "$dir") "$@"; }
demo_fresh_ms=$(median_ms fresh "$app" --headless --demo --data-dir "$dir/data" --script "$dir/first-frame")
app_fresh_ms=$(median_ms fresh "$app" --headless --data-dir "$dir/data" --no-analytics --script "$dir/first-frame")
main_fresh_ms=$(median_ms fresh "$app" --headless --data-dir "$dir/main" --no-analytics --script "$dir/first-frame")
ratio() { awk "BEGIN{printf \"%.2f\", $1/$floor_ms}"; }
echo "floor (SDL + one font + one line + read back): ${floor_ms} ms"
echo "selvanor --demo, first frame:                  ${demo_ms} ms  ratio $(ratio "$demo_ms")   (first start ever: ${demo_fresh_ms} ms, $(ratio "$demo_fresh_ms"))"
echo "selvanor, first launch (onboarding page):      ${app_ms} ms  ratio $(ratio "$app_ms")   (first start ever: ${app_fresh_ms} ms, $(ratio "$app_fresh_ms"))"
echo "selvanor, returning user (main page):          ${main_ms} ms  ratio $(ratio "$main_ms")   (first start ever: ${main_fresh_ms} ms, $(ratio "$main_fresh_ms"))"
