#!/usr/bin/env bash
# Measures the CPU time the idle main screen uses while its codes tick: starts the program under
# Xvfb with a number of demonstration accounts, lets it settle, and reports the share of one core
# it used over the measuring window.
# Usage: scripts/measure-idle-cpu.sh [accounts] [seconds] [path to tamsel]
set -euo pipefail
cd "$(dirname "$0")/.."
accounts=${1:-100}
seconds=${2:-30}
app=${3:-build/default/src/tamsel}
[ -x "$app" ] || bash scripts/build.sh default >/dev/null

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/tamsel"
python3 scripts/demo_preferences.py "$config/tamsel/preferences.json" 1 $((0xFF2196F3)) normal "$accounts" \
    https://127.0.0.1:9

DBUS_SESSION_BUS_ADDRESS=disabled: XDG_CONFIG_HOME=$config \
    xvfb-run -a -s "-screen 0 1280x1100x24" bash -s "$app" "$seconds" <<'SCRIPT'
app=$1
seconds=$2
openbox >/dev/null 2>&1 &
"$app" >/dev/null 2>&1 &
pid=$!
sleep 4
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill "$pid"
hz=$(getconf CLK_TCK)
awk -v used=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "CPU over %d s: %.2f s, %.2f %% of one core\n", s, used / hz, 100 * used / hz / s }'
SCRIPT
