#!/usr/bin/env bash
# Sets up, builds and starts Tamsel. Without a display it runs under Xvfb, saves a screenshot and
# says where.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
app=build/default/src/tamsel

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$app"
fi

mkdir -p shots
shot=$PWD/shots/tamsel-$(date -u +%Y%m%dT%H%M%SZ).png
# Without a desktop session there is no keyring to unlock; the account store then keeps its key
# in an owner-only key file instead of stopping at a keyring prompt.
DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:} xvfb-run -a -s "-screen 0 1280x1100x24" bash -c '
    openbox >/dev/null 2>&1 &
    "$1" &
    app_pid=$!
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^Tamsel$" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1
    import -window root "$2"
    kill "$app_pid"
' _ "$PWD/$app" "$shot"
echo "No display: Tamsel ran under Xvfb. Screenshot: $shot"
