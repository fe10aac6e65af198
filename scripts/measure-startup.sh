#!/usr/bin/env bash
# Measures the time from starting the process to its first frame on screen, under Xvfb, over
# several starts with a fresh configuration folder each, and prints each time and the median.
# Usage: scripts/measure-startup.sh [runs] [path to tamsel]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
app=${2:-build/default/src/tamsel}
[ -x "$app" ] || bash scripts/build.sh default >/dev/null

xvfb-run -a -s "-screen 0 1280x1100x24" bash -s "$runs" "$app" <<'SCRIPT'
runs=$1
app=$2
openbox >/dev/null 2>&1 &
sleep 0.5
times=()
for run in $(seq "$runs"); do
    config=$(mktemp -d)
    start=$(date +%s%3N)
    shown=$(DBUS_SESSION_BUS_ADDRESS=disabled: XDG_CONFIG_HOME=$config TAMSEL_REPORT_FIRST_FRAME=1 \
        "$app" 2>&1 | sed -n 's/^\(tamsel.app: \)\{0,1\}First frame at \([0-9]*\) showing.*/\2/p')
    rm -rf "$config"
    times+=($((shown - start)))
    echo "start $run: $((shown - start)) ms"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median: ${sorted[$((runs / 2))]} ms"
SCRIPT
