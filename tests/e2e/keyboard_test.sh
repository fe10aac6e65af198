#!/usr/bin/env bash
# A first session with the real program under Xvfb, by keyboard alone: the introduction; an
# account typed in; its code copied by moving to its card with the arrows and pressing Enter,
# checked against oathtool; the search opened by typing; the settings page; a PIN set there; at
# the next start the lock screen, where a Tab away from the PIN field does not lose the digits.
set -euo pipefail
app=$1
source "$(dirname "$0")/session.sh"
use_sandbox

run_on_display <<'SCRIPT'

# Test values only; none of them is printed.
secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ
pin=2468
preferences=$XDG_CONFIG_HOME/tamsel/preferences.json

stored() {
    python3 -c 'import json, sys
value = json.load(open(sys.argv[1])).get(sys.argv[2], {}).get("text", "")
sys.exit(0 if sys.argv[3] in value else 1)' "$preferences" "$1" "$2" 2>/dev/null
}

start_app
trap stop_app EXIT
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
settle

# The introduction: Tab reaches "Skip", Enter presses it; the focus moves on to "Get Started",
# which Enter presses.
xdotool key Tab Return
settle 0.8
xdotool key Return
settle
introduction_completed || fail "the introduction is not finished by keyboard"
expect main || fail "the introduction does not lead to the main screen by keyboard"

# An account typed in by keyboard alone.
add_account_by_keyboard alice Example "$secret"
expect main || fail "adding an account does not go back to the main screen"

# Down enters the list at the first card; Enter copies its code.
keys_copy_the_code Down Return || fail "Down and Enter do not copy the card's code"

# A letter typed on the main screen opens the search with it and the rest of the name narrows
# it; Down reaches the result's card and Enter copies; Escape goes back.
xdotool type --delay 50 alice
settle
keys_copy_the_code Down Return || fail "the search does not find the account by keyboard"
xdotool key Escape
settle
expect main || fail "Escape does not leave the search"

# The settings page, and its first row, the PIN: the PIN twice.
xdotool key ctrl+comma
settle
xdotool key Tab Tab Return
settle
xdotool type --delay 20 "$pin"
xdotool key Tab
xdotool type --delay 20 "$pin"
xdotool key Return
settle
for _ in $(seq 50); do
    stored pin_code '$argon2id$' && break
    sleep 0.1
done
stored pin_code '$argon2id$' || fail "the PIN was not set by keyboard"
xdotool key Escape
settle
expect main || fail "Escape does not leave the settings"

# The next start is locked. Tab leaves the PIN field for the button, and the digits typed then
# still reach the field; Enter unlocks.
stop_app
start_app
expect lock || fail "a start with the PIN set does not show the lock screen"
xdotool key Tab
xdotool type --delay 50 "$pin"
xdotool key Return
expect main || fail "the PIN typed after a Tab does not unlock"
keys_copy_the_code Down Return || fail "after unlocking, the card's code is not copied by keyboard"
echo "keyboard: passed"
SCRIPT
