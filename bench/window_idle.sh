#!/usr/bin/env bash
# Window check under Xvfb: starts the demo in a real window (accelerated renderer; Mesa's
# software GL serves here), measures the CPU it uses while nothing animates, drags the list with
# the mouse, and saves screenshots. Needs xvfb-run, xdotool and ImageMagick's import
# (scripts/bootstrap --bench installs them).
#   bench/window_idle.sh [build/release/selvanor] [output folder]
set -euo pipefail
exe=${1:-build/release/selvanor}
out=${2:-build/window-check}
mkdir -p "$out"
exe=$(realpath "$exe")
out=$(realpath "$out")

run() {
    local err="$out/stderr.txt"
    "$exe" --demo --frame-stats --size 432x936 2>"$err" &
    local pid=$!
    xdotool search --sync --name Selvanor >/dev/null
    sleep 3 # the demo's start-up animations end within two seconds
    import -window root "$out/idle.png"
    local hz; hz=$(getconf CLK_TCK)
    local t0; t0=$(awk '{print $14+$15}' "/proc/$pid/stat")
    sleep 10
    local t1; t1=$(awk '{print $14+$15}' "/proc/$pid/stat")
    echo "idle: $(( (t1 - t0) * 1000 / hz )) ms of CPU in 10 s ($(awk "BEGIN{print ($t1-$t0)/$hz/10*100}")% of a core)"
    xdotool mousemove 216 700 mousedown 1
    for y in 690 670 650 630 610 590 570 550; do xdotool mousemove 216 "$y"; sleep 0.016; done
    xdotool mouseup 1
    sleep 0.2
    import -window root "$out/coasting.png"
    sleep 3
    import -window root "$out/settled.png"
    xdotool mousemove 110 890 click 1
    sleep 1.5
    import -window root "$out/hearts.png"
    kill "$pid"
    wait "$pid" || true
    echo "frame loop reports (one line each time it went idle):"
    sed 's/^/  /' "$err"
    echo "screenshots in $out"
}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 600x1000x24" "$0" "$exe" "$out"
fi
run
