#!/usr/bin/env bash
# The real program among other programs under Xvfb: a copied code reaches the clipboard marked
# secret for clipboard managers; the global shortcut and --search open the search from outside,
# where Enter copies the first code and hides the window; a second start raises the running
# window and ends at once; a socket left behind by a killed instance does not stop the next start.
set -euo pipefail
app=$1
source "$(dirname "$0")/session.sh"
use_sandbox

run_on_display <<'SCRIPT'

# Test values only; none of them is printed.
secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ
socket=$XDG_RUNTIME_DIR/tamsel-instance

# Whether the window is mapped (shown, even if covered).
mapped() {
    local info
    info=$(xwininfo -id "$window" 2>/dev/null || true)
    [[ $info == *IsViewable* ]]
}

# Whether the window is shown, not minimised, and has the keyboard.
in_front() {
    local state
    state=$(xprop -id "$window" _NET_WM_STATE 2>/dev/null || true)
    mapped && [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] &&
        [[ $state != *_NET_WM_STATE_HIDDEN* ]]
}

# Minimises the window and waits until the window manager has taken it away.
minimise() {
    xdotool windowminimize --sync "$window"
    for _ in $(seq 50); do in_front || return 0; sleep 0.1; done
    fail "the window could not be minimised"
}

# Waits up to two seconds for the window to come to the front.
comes_to_front() {
    for _ in $(seq 20); do in_front && return 0; sleep 0.1; done
    return 1
}

# Starts the program a second time with the arguments given; it must end with status 0 within a
# second.
start_second() {
    local began ended status=0
    began=$(date +%s%3N)
    timeout 5 "$app" "$@" >/dev/null 2>&1 || status=$?
    ended=$(date +%s%3N)
    [ "$status" -eq 0 ] || fail "the second start ended with status $status"
    [ $((ended - began)) -lt 1000 ] || fail "the second start took $((ended - began)) ms"
    kill -0 "$app_pid" 2>/dev/null || fail "the first instance did not survive the second start"
}

start_app
trap stop_app EXIT
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
settle
finish_introduction
settle
introduction_completed || fail "the introduction is not finished"

# An account typed in, and its code copied with Down and Enter.
add_account_by_keyboard alice Example "$secret"
keys_copy_the_code Down Return || fail "the code was not copied"
targets=$(xclip -o -selection clipboard -t TARGETS 2>/dev/null || true)
grep -qx x-kde-passwordManagerHint <<<"$targets" || fail "the copy is not marked for clipboard managers"
[ "$(xclip -o -selection clipboard -t x-kde-passwordManagerHint 2>/dev/null)" = secret ] ||
    fail "the clipboard-manager hint is not \"secret\""

# The global shortcut from another window: the search, typed into at once; Enter copies the
# first result's code and the window goes away.
minimise
xdotool key ctrl+alt+t
settle
comes_to_front || fail "the shortcut did not bring the window to the front"
xdotool type --delay 50 alice
settle
keys_copy_the_code Return || fail "Enter in the quick search did not copy the code"
mapped && fail "the window stayed after the quick copy"

# The desktop file's action: --search through the running instance.
start_second --search
settle
comes_to_front || fail "--search did not bring the window to the front"
xdotool type --delay 50 alice
xdotool key Return
settle
mapped && fail "--search did not open the quick search"

# A second start while the window is hidden (as the quick copy left it), then while it is
# minimised, brings it back to the front.
start_second
comes_to_front || fail "the second start did not show the hidden window"
minimise
start_second
comes_to_front || fail "the second start did not raise the minimised window"

# Killed outright, the instance leaves its socket behind; the next start is not stopped by it.
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
[ -S "$socket" ] || fail "no socket was left behind to test with"
start_app
settle
start_second
SCRIPT
