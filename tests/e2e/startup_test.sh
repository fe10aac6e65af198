#!/usr/bin/env bash
# Starts the real program under Xvfb with its own configuration folder: a first start shows the
# introduction; "Skip" then "Get Started" stores that it was completed and shows the main screen;
# the next start goes straight to the main screen.
set -euo pipefail
app=$1
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
# No session bus: the account store falls back to its key file instead of a keyring prompt.
export DBUS_SESSION_BUS_ADDRESS=disabled:

xvfb-run -a -s "-screen 0 1280x1100x24" bash -s "$app" "$config" <<'SCRIPT'
set -euo pipefail
app=$1
preferences=$2/tamsel/preferences.json
openbox >/dev/null 2>&1 &

first_page() {
    TAMSEL_REPORT_FIRST_FRAME=1 timeout 20 "$app" 2>&1 | sed -n 's/^First frame at [0-9]* showing //p'
}

completed() {
    python3 -c 'import json, sys
sys.exit(0 if json.load(open(sys.argv[1])).get("is_first_launch") == {"bool": False} else 1)' \
        "$preferences" 2>/dev/null
}

fail() {
    echo "FAIL: $1"
    exit 1
}

[ "$(first_page)" = onboardingPage ] || fail "a first start does not show the introduction"
! completed || fail "showing the introduction stored the first-launch flag"

"$app" >/dev/null 2>&1 &
app_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^Tamsel$" 2>/dev/null | tail -n 1) \
        && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
sleep 1
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
# xwininfo reports where the client area really is under a reparenting window manager.
X=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
Y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
WIDTH=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
HEIGHT=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
click() {
    xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1
}
# "Skip" sits at the start of the bottom row, 24 from the edges; "Get Started" spans the width.
click 50 $((HEIGHT - 44))
sleep 1.5
click $((WIDTH / 2)) $((HEIGHT - 52))
for _ in $(seq 50); do
    completed && break
    sleep 0.1
done
[ -z "${E2E_SHOT:-}" ] || import -window root "$E2E_SHOT"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
completed || fail "completing the introduction did not store it"

[ "$(first_page)" = mainScreen ] || fail "the next start shows the introduction again"
echo "startup: 3 checks passed"
SCRIPT
