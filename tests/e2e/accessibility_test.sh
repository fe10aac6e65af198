#!/usr/bin/env bash
# Starts the real program under Xvfb with the accessibility bus, as a screen reader finds it, and
# walks what it exposes there: on the main screen with an account and in the add form, every
# control that takes the focus has a name and a role; the account's card reads its code and its
# press action copies it.
set -euo pipefail
app=$1
source "$(dirname "$0")/session.sh"
use_sandbox

walker=$(cd "$(dirname "$0")" && pwd)/accessible_tree.py
# Debian's Python, which has the AT-SPI bindings, whichever python3 comes first on the path.
python=/usr/bin/python3
export walker python
secret=JBSWY3DPEHPK3PXP
export secret

run_on_display <<'SCRIPT'
# A session bus of the test's own, which the accessibility bus is announced on.
eval "$(dbus-launch --sh-syntax --exit-with-x11)"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || fail "at-spi-bus-launcher is missing (at-spi2-core)"
"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
trap 'stop_app; kill $launcher_pid 2>/dev/null || true' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0

start_app
finish_introduction
introduction_completed || fail "the introduction did not finish"
settle
xdotool key ctrl+n
settle
xdotool key Return
settle 1
"$python" "$walker" add || fail "the add form is not fully accessible"
xdotool key Escape
settle

add_account_by_keyboard Example alice@example.com "$secret"
"$python" "$walker" main "$secret" || fail "the main screen is not fully accessible"
echo "accessibility: passed"
SCRIPT
