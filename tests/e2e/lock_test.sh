#!/usr/bin/env bash
# Starts the real program under Xvfb with a PIN already stored: it opens on the lock screen; the
# PIN typed on the keyboard shows the main screen; minimised for two seconds and brought back, it
# shows the lock screen again. What is shown is read from screenshots: the lock screen has its
# wide "Unlock" button across the middle, the main screen its round add button at the bottom.
set -euo pipefail
app=$1
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
# No session bus: the account store falls back to its key file instead of a keyring prompt.
export DBUS_SESSION_BUS_ADDRESS=disabled:
# Drawn on the virtual display, whatever the calling shell chose.
unset QT_QPA_PLATFORM

# The PIN 2468 as an argon2id record, made with the reference argon2 library.
mkdir -p "$config/tamsel"
cat >"$config/tamsel/preferences.json" <<'JSON'
{
  "is_first_launch": {"bool": false},
  "pin_code": {"text": "$argon2id$v=19$m=64,t=1,p=2$b3RoZXJzYWx0b3RoZXJzYQ$4AWmK4gJihJn7Tycfmjj8gSjDzOKpCq3"}
}
JSON

xvfb-run -a -s "-screen 0 1280x1100x24" bash -s "$app" "$config" <<'SCRIPT'
set -euo pipefail
app=$1
shot=$2/shot.png
openbox >/dev/null 2>&1 &

fail() {
    echo "FAIL: $1"
    [ -z "${E2E_SHOT:-}" ] || cp "$shot" "$E2E_SHOT" 2>/dev/null || true
    exit 1
}

"$app" >/dev/null 2>&1 &
app_pid=$!
trap 'kill "$app_pid" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^Tamsel$" 2>/dev/null | tail -n 1) \
        && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
sleep 1
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
WIDTH=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
HEIGHT=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')

# The mean colour of a rectangle of the last screenshot, as "r g b".
mean() {
    convert "$shot" -crop "$3x$4+$1+$2" +repage -resize '1x1!' \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null
}

# Whether two colours are far apart (more than 120 over the three channels).
differ() {
    echo "$1 $2" | awk '{ d = ($1-$4)^2 + ($2-$5)^2 + ($3-$6)^2; exit !(d > 120 * 120) }'
}

# "lock", "main" or "unknown". The page background is taken from the bottom-left corner; the
# "Unlock" button's middle lies 72 below the window's middle, the add button's 44 above its foot.
shown() {
    import -window "$window" "$shot"
    local background unlock add
    background=$(mean 4 $((HEIGHT - 14)) 10 10)
    unlock=$(mean 40 $((HEIGHT / 2 + 68)) $((WIDTH - 80)) 8)
    add=$(mean $((WIDTH / 2 - 8)) $((HEIGHT - 52)) 16 16)
    if differ "$unlock" "$background" && ! differ "$add" "$background"; then
        echo lock
    elif differ "$add" "$background" && ! differ "$unlock" "$background"; then
        echo main
    else
        echo unknown
    fi
}

# Waits up to 5 s for the page.
expect() {
    for _ in $(seq 25); do
        [ "$(shown)" = "$1" ] && return 0
        sleep 0.2
    done
    return 1
}

expect lock || fail "a start with a PIN does not show the lock screen"

xdotool type --delay 50 2469
xdotool key Return
sleep 0.5
[ "$(shown)" = lock ] || fail "a wrong PIN left the lock screen"

xdotool type --delay 50 2468
xdotool key Return
expect main || fail "the right PIN does not show the main screen"

xdotool windowminimize --sync "$window" 2>/dev/null || xdotool windowminimize "$window"
sleep 2
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
expect lock || fail "coming back after two seconds minimised does not show the lock screen"

[ -z "${E2E_SHOT:-}" ] || cp "$shot" "$E2E_SHOT"
echo "lock: passed"
SCRIPT
