#!/usr/bin/env bash
# The window fits the screen where the default 500 by 1000 does not: on a 1366 by 768 screen, and
# on a display scaled by two (where 1280 by 1100 pixels hold 640 by 550 of the program's). The
# whole frame, title bar included, lies on the screen; the introduction's buttons are reached
# and the main screen's add button is on the screen.
set -euo pipefail
app=$1
source "$(dirname "$0")/session.sh"

check_fit() {
    run_on_display <<'SCRIPT'
scale=${QT_SCALE_FACTOR:-1}
screen=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')

# Whether the window manager's frame around the window lies on the screen.
fits() {
    local outer=$window parent info left top width height
    while parent=$(xwininfo -id "$outer" -tree | sed -n 's/^ *Parent window id: *\(0x[0-9a-f]*\).*/\1/p') \
        && [ -n "$parent" ] && [ "$parent" != "$root" ]; do
        outer=$parent
    done
    info=$(xwininfo -id "$outer")
    left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] \
        && [ $((left + width)) -le "${screen%x*}" ] && [ $((top + height)) -le "${screen#*x}" ]
}

start_app
trap stop_app EXIT
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
settle
fits || fail "the introduction's window runs off the $screen screen"
[ -z "${E2E_SHOT:-}" ] || import -window root "${E2E_SHOT%.png}-intro-$scale.png"

# "Skip", then "Get Started", from the keyboard: the buttons must be on the screen to be seen.
xdotool key Tab Return
settle 0.8
xdotool key Return
settle
introduction_completed || fail "the introduction's buttons do not finish it on the $screen screen"
fits || fail "the main screen's window runs off the $screen screen"

# The add button: round, in the accent colour, 44 of the program's pixels above the foot.
import -window "$window" "$shot"
add=$(mean $((WIDTH / 2 - 8)) $((HEIGHT - 44 * scale - 8)) 16 16)
tinted "$add" || fail "the add button is not on the $screen screen"
[ -z "${E2E_SHOT:-}" ] || import -window root "${E2E_SHOT%.png}-main-$scale.png"
echo "fits the $screen screen at scale $scale"
SCRIPT
}

use_sandbox
E2E_SCREEN=1366x768x24 check_fit
rm -f "$XDG_CONFIG_HOME/tamsel/preferences.json"
QT_SCALE_FACTOR=2 check_fit
echo "screen fit: passed"
