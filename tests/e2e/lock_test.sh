#!/usr/bin/env bash
# Starts the real program under Xvfb with a PIN already stored: it opens on the lock screen; the
# PIN typed on the keyboard shows the main screen; minimised for two seconds and brought back, it
# shows the lock screen again. What is shown is read from screenshots: the lock screen has its
# wide "Unlock" button across the middle, the main screen its round add button at the bottom.
set -euo pipefail
app=$1
source "$(dirname "$0")/session.sh"
use_sandbox

# The PIN 2468 as an argon2id record, made with the reference argon2 library.
cat >"$XDG_CONFIG_HOME/tamsel/preferences.json" <<'JSON'
{
  "is_first_launch": {"bool": false},
  "pin_code": {"text": "$argon2id$v=19$m=64,t=1,p=2$b3RoZXJzYWx0b3RoZXJzYQ$4AWmK4gJihJn7Tycfmjj8gSjDzOKpCq3"}
}
JSON

run_on_display <<'SCRIPT'

start_app
trap stop_app EXIT

expect lock || fail "a start with a PIN does not show the lock screen"

xdotool type --delay 50 2469
xdotool key Return
settle
[ "$(shown)" = lock ] || fail "a wrong PIN left the lock screen"

xdotool type --delay 50 2468
xdotool key Return
expect main || fail "the right PIN does not show the main screen"

xdotool windowminimize --sync "$window" 2>/dev/null || xdotool windowminimize "$window"
settle
sleep 2
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
expect lock || fail "coming back after two seconds minimised does not show the lock screen"

echo "lock: passed"
SCRIPT
