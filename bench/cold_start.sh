#!/usr/bin/env bash
# Start to the first drawn frame, headless, against the floor program
# (bench/floor_cold_start.cpp: start SDL, open one font, draw one line, read the frame back) at
# the same size, in one run: wall time (median) and peak memory (largest resident set, median)
# of each, and their ratios. Goals: at most 2x the floor warm, 3x cold, 2x on a first launch;
# peak memory at most 2x.
#   warm          a returning user (main page), the sprite cache filled by an earlier start
#   cold          a returning user with an empty sprite cache
#   first-launch  no profile stored yet (the first-run page), the sprite cache filled by an
#                 earlier start
#   first-ever    nothing stored yet: no profile, no sprite cache
# Each app run is followed by a floor run, so both see the same load on the machine.
#   bench/cold_start.sh [build folder, default build/release] [runs, default 11]
# Environment: SIZES (default "540x1170 1080x2340 1440x3120 2160x4680"), CASES (default
# "warm cold first-launch first-ever"), SELVANOR (the program to time instead of the build's, for a before
# and after with the same floor).
set -euo pipefail
build=${1:-build/release}
runs=${2:-11}
app=$(realpath "${SELVANOR:-$build/selvanor}")
floor=$(realpath "$build/bench/bench_floor_cold_start")
sizes=${SIZES:-540x1170 1080x2340 1440x3120 2160x4680}
cases=${CASES:-warm cold first-launch first-ever}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$floor" 1080x2340 || { echo "the floor program failed"; exit 1; }
printf 'frames 1\n' >"$dir/first-frame"
# A returning user (born 5 March 1990): the first frame is the main page with its forecast.
export SELVANOR_SAVE_PASSWORD=cold-start
printf '{"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000","CurrentTheme":"LigthTheme","IsFirstLoad":false,"CountOfDarkWatched":0,"Themes":[]}\n' >"$dir/profile.json"
XDG_CONFIG_HOME="$dir/config" "$app" profile import "$dir/profile.json" --data-dir "$dir/main" >/dev/null

/usr/bin/python3 -B - "$app" "$floor" "$dir" "$runs" "$sizes" "$cases" <<'EOF'
import os, shutil, statistics, subprocess, sys, tempfile, time

app, floor, work, runs, sizes, cases = sys.argv[1:7]
runs = int(runs)

def run(argv, env):
    """Wall time in ms and largest resident set in MB of one run (status checked)."""
    t0 = time.perf_counter()
    p = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = p.stderr.read()
    _, status, usage = os.wait4(p.pid, 0)
    ms = (time.perf_counter() - t0) * 1000
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit(f"{' '.join(argv)} failed ({p.returncode}): {err.decode(errors='replace')}")
    return ms, usage.ru_maxrss / 1024

def app_args(size, data):
    return [app, "--headless", "--size", size, "--data-dir", data, "--no-analytics",
            "--script", os.path.join(work, "first-frame")]

def fresh(prefix):
    return tempfile.mkdtemp(prefix=prefix, dir=work)

base = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
main_data = os.path.join(work, "main")
rows = []
for size in sizes.split():
    warm_cache = fresh("cache-")
    first_cache = fresh("cache-")
    def once(argv, env, *folders):
        # What a start wrote is removed at once: gigabytes of written-back pages left behind
        # would slow every later write down.
        try:
            return run(argv, env)
        finally:
            for folder in folders:
                shutil.rmtree(folder, ignore_errors=True)
    def first_launch(cache, *throwaway):
        config, data = fresh("config-"), fresh("data-")
        env = dict(base, XDG_CACHE_HOME=cache, XDG_CONFIG_HOME=config)
        return once(app_args(size, data), env, config, data, *throwaway)
    for case in cases.split():
        app_t, app_m, floor_t, floor_m = [], [], [], []
        if case == "warm":
            run(app_args(size, main_data), dict(base, XDG_CACHE_HOME=warm_cache))
        elif case == "first-launch":
            first_launch(first_cache)
        for _ in range(runs):
            if case == "warm":
                t, m = run(app_args(size, main_data), dict(base, XDG_CACHE_HOME=warm_cache))
            elif case == "cold":
                cache = fresh("cache-")
                t, m = once(app_args(size, main_data), dict(base, XDG_CACHE_HOME=cache), cache)
            elif case == "first-launch":
                t, m = first_launch(first_cache)
            elif case == "first-ever":
                cache = fresh("cache-")
                t, m = first_launch(cache, cache)
            else:
                sys.exit(f"unknown case {case}: warm, cold, first-launch or first-ever")
            app_t.append(t); app_m.append(m)
            t, m = run([floor, size], base)
            floor_t.append(t); floor_m.append(m)
        rows.append((size, case, statistics.median(app_t), statistics.median(floor_t),
                     statistics.median(app_m), statistics.median(floor_m)))
        r = rows[-1]
        print(f"  {size} {case}: {r[2]:.1f} ms / {r[3]:.1f} ms, {r[4]:.0f} MB / {r[5]:.0f} MB",
              file=sys.stderr, flush=True)

print(f"\nmedians of {runs} alternating runs; app: {app}")
print("| size | case | app ms | floor ms | time ratio | app MB | floor MB | memory ratio |")
print("|---|---|---:|---:|---:|---:|---:|---:|")
for size, case, at, ft, am, fm in rows:
    print(f"| {size} | {case} | {at:.1f} | {ft:.1f} | {at / ft:.2f} | {am:.1f} | {fm:.1f} | {am / fm:.2f} |")
EOF
