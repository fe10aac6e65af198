#!/usr/bin/env bash
# Starts the real program under Xvfb with a PIN stored and a D-Bus session of the test's own,
# which also stands in for the system bus: the screen saver starting, logind locking the session
# and logind announcing sleep each bring the lock screen back over the unlocked main screen. The
# global shortcut pressed while locked opens its search once the PIN is entered.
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

# A bus that ends with the display; the program finds logind's signals on it too.
eval "$(dbus-launch --sh-syntax --exit-with-x11)"
export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
# An unlocked keyring on that bus, for the account added below.
printf %s tamsel-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null

unlock() {
    xdotool type --delay 50 2468
    xdotool key Return
    expect main || fail "the right PIN does not show the main screen"
}

start_app
trap stop_app EXIT
expect lock || fail "a start with a PIN does not show the lock screen"
unlock

dbus-send --session --type=signal /org/freedesktop/ScreenSaver \
    org.freedesktop.ScreenSaver.ActiveChanged boolean:true
expect lock || fail "the screen saver starting does not lock the app"
unlock

dbus-send --session --type=signal /org/freedesktop/login1/session/_32 \
    org.freedesktop.login1.Session.Lock
expect lock || fail "logind locking the session does not lock the app"
unlock

dbus-send --session --type=signal /org/freedesktop/login1 \
    org.freedesktop.login1.Manager.PrepareForSleep boolean:true
expect lock || fail "the system going to sleep does not lock the app"

# The global shortcut while locked: the PIN first, then the search it asked for; Enter there
# copies the code and the window goes away.
unlock
secret=JBSWY3DPEHPK3PXP
add_account_by_keyboard alice Example "$secret"
dbus-send --session --type=signal /org/freedesktop/ScreenSaver \
    org.freedesktop.ScreenSaver.ActiveChanged boolean:true
expect lock || fail "the screen saver starting does not lock the app"
xdotool key ctrl+alt+t
settle
[ "$(shown)" = lock ] || fail "the shortcut showed something other than the lock screen"
xdotool type --delay 50 2468
xdotool key Return
for _ in $(seq 75); do
    [ "$(shown)" = lock ] || break
    sleep 0.2
done
settle
xdotool type --delay 50 alice
settle
keys_copy_the_code Return || fail "the search asked for while locked did not open after the PIN"

echo "session lock: passed"
SCRIPT
