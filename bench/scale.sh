#!/usr/bin/env bash
# How Tamsel scales with the number of accounts. For each count, prepares a configuration folder
# holding that many accounts (stored as the program stores them) and a backup of them, then
# reports, under Xvfb with no secret service (the key file is used):
#   first paint   median time from starting the process to its first frame, over RUNS starts
#   RssAnon       private memory once the main screen has settled
#   CPU           share of one core while the codes tick, over WINDOW seconds (300 unless told;
#                 a step change falls inside any window of 30 s or more)
#   idle writes   bytes the process wrote to disk over the same window
#   import        from the password to the accounts in the list model, for the backup file
# Usage: bench/scale.sh [--runs N] [--window SECONDS] [COUNT ...]   (default: 0 100 1000 10000)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
window=300
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    *) break ;;
    esac
done
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(0 100 1000 10000)
build=build/default
[ -x "$build/bench/prepare_profile" ] && [ -x "$build/src/tamsel" ] || bash scripts/build.sh default >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DBUS_SESSION_BUS_ADDRESS=disabled:

xvfb-run -a -s "-screen 0 1280x1100x24" bash -s "$build" "$work" "$runs" "$window" "${counts[@]}" <<'SCRIPT'
set -euo pipefail
build=$1 work=$2 runs=$3 window=$4
shift 4
openbox >/dev/null 2>&1 &
sleep 0.5
app=$build/src/tamsel

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { awk -v key="$2" '$1 == key ":" { print $2 }' "$1"; }

first_paint() {
    local start shown
    start=$(date +%s%3N)
    shown=$(TAMSEL_REPORT_FIRST_FRAME=1 "$app" 2>&1 |
        sed -n 's/^\(tamsel.app: \)\{0,1\}First frame at \([0-9]*\) showing.*/\2/p')
    echo $((shown - start))
}

printf '%8s %12s %10s %8s %12s %10s\n' accounts "first paint" RssAnon CPU "idle writes" import
for count in "$@"; do
    export XDG_CONFIG_HOME=$work/$count XDG_DATA_HOME=$work/$count/data XDG_CACHE_HOME=$work/cache
    mkdir -p "$XDG_CONFIG_HOME"
    "$build/bench/prepare_profile" "$count" "$work/$count/backup.tmsl" bench-password 2>/dev/null
    "$app" >/dev/null 2>&1 & # warms the caches every later start shares
    sleep 3; kill $! 2>/dev/null; wait $! 2>/dev/null || true
    paint=$(for run in $(seq "$runs"); do first_paint; done | median)

    "$app" >/dev/null 2>&1 &
    pid=$!
    sleep 5
    ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
    rss=$(field "/proc/$pid/status" RssAnon)
    cpu_before=$(ticks)
    written_before=$(field "/proc/$pid/io" write_bytes)
    sleep "$window"
    cpu_after=$(ticks)
    written_after=$(field "/proc/$pid/io" write_bytes)
    kill "$pid"; wait "$pid" 2>/dev/null || true

    import=-1 # an empty backup has nothing to import
    [ "$count" -eq 0 ] || import=$("$build/bench/import_bench" "$work/$count/backup.tmsl" bench-password 2>/dev/null)
    awk -v n="$count" -v paint="$paint" -v rss="$rss" -v used=$((cpu_after - cpu_before)) \
        -v hz="$(getconf CLK_TCK)" -v s="$window" -v written=$((written_after - written_before)) \
        -v import="$import" 'BEGIN {
            printf "%8d %9d ms %7.1f MB %6.2f %% %10d B %10s\n", n, paint, rss / 1024,
                100 * used / hz / s, written, import < 0 ? "-" : import " ms" }'
done
SCRIPT
