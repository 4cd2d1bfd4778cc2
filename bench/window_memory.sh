#!/usr/bin/env bash
# Resident memory of the app in a real window (Xvfb) at the default size after a minute of use:
# a returning user's main page, days and signs switched, the moon page opened and closed, then
# idle. Goal: at most 100 MB. Needs xvfb-run and xdotool (scripts/bootstrap --bench).
#   bench/window_memory.sh [build/release/selvanor] [seconds, default 60]
set -euo pipefail
exe=$(realpath "${1:-build/release/selvanor}")
seconds=${2:-60}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 600x1000x24" "$0" "$exe" "$seconds"
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" SELVANOR_SAVE_PASSWORD=window-memory
printf '{"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000","CurrentTheme":"LigthTheme","IsFirstLoad":false,"CountOfDarkWatched":0,"Themes":[]}\n' >"$dir/profile.json"
"$exe" profile import "$dir/profile.json" --data-dir "$dir/data" >/dev/null

rss() { awk -v k="$2" '$1 == k":" {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
measure() { # label: one window start, a minute of use, its resident memory
    "$exe" --data-dir "$dir/data" --no-analytics 2>"$dir/stderr.txt" &
    local pid=$! start=$SECONDS
    xdotool search --sync --name Selvanor >/dev/null
    sleep 2
    echo "$1: after start $(rss "$pid" VmRSS) MB"
    local win; win=$(xdotool search --name Selvanor | head -1)
    for key in Right Right Left Next Next Prior; do
        xdotool key --window "$win" "$key"
        sleep 1
    done
    sleep $((seconds - (SECONDS - start) > 0 ? seconds - (SECONDS - start) : 0))
    echo "$1: after ${seconds} s $(rss "$pid" VmRSS) MB resident (peak $(rss "$pid" VmHWM) MB)"
    kill "$pid"
    wait "$pid" || true
}
measure "empty sprite cache" # this start fills it
measure "warm sprite cache"
