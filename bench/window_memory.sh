#!/usr/bin/env bash
# Resident memory of the app in a real window (Xvfb) at the default size after a minute of use:
# a returning user's main page, the day switched (Left, Right) and the sign stepped (Page Up,
# Page Down) a few times, then idle. Two starts: the first with an empty sprite cache (it fills
# the cache), the second with the cache warm. Prints the resident set after start and after the
# minute, and its peak. Goal: at most 100 MB. Needs xvfb-run and xdotool (scripts/bootstrap
# --bench); starts its own Xvfb when no DISPLAY is set. Everything it stores lives in a
# temporary folder, removed at the end.
#   bench/window_memory.sh [program, default build/release/selvanor of this checkout] [seconds, default 60]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=$(realpath "${1:-$root/build/release/selvanor}")
seconds=${2:-60}
[ -x "$exe" ] || { echo "no program at $exe (build the release preset first)" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 600x1000x24" "$root/bench/window_memory.sh" "$exe" "$seconds"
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
    if ! timeout 20 xdotool search --sync --name Selvanor >/dev/null; then
        echo "$1: no window within 20 s" >&2
        sed 's/^/  /' "$dir/stderr.txt" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    sleep 2
    echo "$1: after start $(rss "$pid" VmRSS) MB"
    local win; win=$(xdotool search --name Selvanor | head -1)
    for key in Right Right Left Next Next Prior; do
        xdotool key --window "$win" "$key"
        sleep 1
    done
    local left=$((seconds - (SECONDS - start)))
    sleep $((left > 0 ? left : 0))
    echo "$1: after ${seconds} s $(rss "$pid" VmRSS) MB resident (peak $(rss "$pid" VmHWM) MB)"
    kill "$pid"
    wait "$pid" || true
}
measure "empty sprite cache" # this start fills it
measure "warm sprite cache"
