# Helpers for the end-to-end scripts: a throw-away home for the program, and, once under Xvfb,
# driving it. They expect `app`, the program's path.

session_script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/session.sh

# Runs the script on standard input on a virtual display with a window manager, these helpers and
# `app` set, and fails when it fails. E2E_SCREEN, when set, is the display's size (1280x1100x24).
run_on_display() {
    {
        printf 'set -euo pipefail\napp=%q\nsource %q\nopenbox >/dev/null 2>&1 &\nwait_for_window_manager\n' \
            "$app" "$session_script"
        cat
    } | xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-1280x1100x24}" bash -s
}

# Waits up to five seconds for the window manager to take charge of the display: a window mapped
# before it is left without a frame and never gets the keyboard.
wait_for_window_manager() {
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
}

# A home, configuration and cache folder of the test's own, removed when the script ends. Without
# a session bus the account store uses its key file instead of asking a keyring.
use_sandbox() {
    sandbox=$(mktemp -d)
    trap 'rm -rf "$sandbox"' EXIT
    export HOME=$sandbox/home XDG_CONFIG_HOME=$sandbox/config XDG_CACHE_HOME=$sandbox/cache
    # The running instance is found through a socket here; a Tamsel the user or another test
    # runs must not take this test's starts.
    export XDG_RUNTIME_DIR=$sandbox/runtime
    mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME/tamsel"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    # Drawn on the virtual display, whatever the calling shell chose.
    unset QT_QPA_PLATFORM
    # The checks read and log English texts, whatever language the calling shell prefers.
    export LANGUAGE=en
}

# Stops the test with a reason; E2E_SHOT, when set, receives a screenshot of the moment.
fail() {
    echo "FAIL: $1"
    if [ -n "${app_pid:-}" ] && ! kill -0 "$app_pid" 2>/dev/null; then
        wait "$app_pid" 2>/dev/null && echo "(the program had quit)" ||
            echo "(the program had ended with status $?)"
    fi
    [ -z "${E2E_SHOT:-}" ] || import -window root "$E2E_SHOT" 2>/dev/null || true
    exit 1
}

# Starts the program and waits for its window; sets app_pid, window, and the client area's
# X, Y, WIDTH and HEIGHT on the screen.
start_app() {
    shot=$(mktemp --suffix=.png)
    "$app" >"${E2E_APP_LOG:-/dev/null}" 2>&1 &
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
    local info
    info=$(xwininfo -id "$window")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

stop_app() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    rm -f "$shot"
}

# The processor time the program has used so far, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$app_pid/stat"
}

# Waits until the program has handled what it was sent and finished drawing: three tenths of a
# second in a row in which it used at most one tick, or ten seconds. On a loaded machine a fixed
# pause is too short where a first use loads a screen, and too long everywhere else. At least
# the given seconds (default 0.2) pass first, for what the program starts only after an event.
settle() {
    sleep "${1:-0.2}"
    local quiet=0 before after
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program is not running"
        before=$(cpu_ticks)
        sleep 0.1
        after=$(cpu_ticks)
        if [ $((after - before)) -le 1 ]; then
            quiet=$((quiet + 1))
            [ "$quiet" -lt 3 ] || return 0
        else
            quiet=0
        fi
    done
}

# Whether the introduction was completed; the preference file is written a moment later.
introduction_completed() {
    for _ in $(seq 50); do
        python3 -c 'import json, sys
sys.exit(0 if json.load(open(sys.argv[1])).get("is_first_launch") == {"bool": False} else 1)' \
            "$XDG_CONFIG_HOME/tamsel/preferences.json" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Clicks at a point of the window's client area.
click() {
    xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1
}

# Whether a click at the given height in the middle of the window copies the code that oathtool,
# given the options after the secret, gives now: either side of the click, in case a step ends in
# between, and the one before from up to two seconds before it, as the program may take that long
# to move on to a new step. On a loaded machine a sheet may still be closing: the click is tried
# a few times. When it does not, says what went wrong without the code itself.
click_copies_code() {
    local y=$1 secret=$2 before after copied
    shift 2
    for _ in 1 2 3 4; do
        printf nothing | xclip -selection clipboard
        before=$(oathtool "$@" -N "2 seconds ago" -b "$secret")
        click $((WIDTH / 2)) "$y"
        settle
        after=$(oathtool "$@" -b "$secret")
        copied=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ "$copied" = nothing ] || break
    done
    [ "$copied" = "$before" ] || [ "$copied" = "$after" ] && return 0
    [ "$copied" = nothing ] && echo "nothing was copied" || echo "another text was copied"
    return 1
}

# Whether the keys copy the code oathtool gives now for the account whose secret is in $secret: either side of the keys, in case a step
# ends in between, and the one before from up to two seconds earlier, as the program may take that
# long to move on to a new step.
keys_copy_the_code() {
    local before after copied
    printf nothing | xclip -selection clipboard
    before=$(oathtool --totp -N "2 seconds ago" -b "$secret")
    xdotool key "$@"
    settle
    after=$(oathtool --totp -b "$secret")
    copied=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$copied" = "$before" ] || [ "$copied" = "$after" ]
}

# Adds an account by keyboard alone: Ctrl+N, "Enter Manually", then name, issuer and secret,
# each left with Enter.
add_account_by_keyboard() {
    xdotool key ctrl+n
    settle
    xdotool key Return
    settle
    local field
    for field in "$@"; do
        xdotool type --delay 20 "$field"
        xdotool key Return
    done
    settle
}

# Answers a question dialog: Tab once reaches its first button, twice its second.
answer() {
    local tabs=()
    for _ in $(seq "$1"); do tabs+=(Tab); done
    xdotool key "${tabs[@]}" space
    settle
}

# "Skip" sits at the start of the introduction's bottom row, 24 from the edges; "Get Started",
# shown after it, spans the width.
finish_introduction() {
    click 50 $((HEIGHT - 44))
    sleep 1.5
    click $((WIDTH / 2)) $((HEIGHT - 52))
}

# The mean colour of a rectangle of the last screenshot taken by `shown`, as "r g b".
mean() {
    convert "$shot" -crop "$3x$4+$1+$2" +repage -resize '1x1!' \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null
}

# Whether two colours are far apart (more than 120 over the three channels).
differ() {
    echo "$1 $2" | awk '{ d = ($1-$4)^2 + ($2-$5)^2 + ($3-$6)^2; exit !(d > 120 * 120) }'
}

# Whether a colour is clearly a hue rather than a grey, as the accent-coloured buttons are.
tinted() {
    echo "$1" | awk '{ max = $1; min = $1
        for (i = 2; i <= 3; i++) { if ($i > max) max = $i; if ($i < min) min = $i }
        exit !(max - min > 40) }'
}

# "lock", "main" or "unknown". The page background is taken from the bottom-left corner; the
# "Unlock" button's middle lies 72 below the window's middle, the add button's 44 above its foot.
# Both buttons are in the accent colour, which tells them from a grey message bar in their place.
shown() {
    # A window that is still being mapped cannot be read yet.
    if ! import -window "$window" "$shot" 2>/dev/null; then
        echo unknown
        return
    fi
    local background unlock add
    background=$(mean 4 $((HEIGHT - 14)) 10 10)
    unlock=$(mean 40 $((HEIGHT / 2 + 68)) $((WIDTH - 80)) 8)
    add=$(mean $((WIDTH / 2 - 8)) $((HEIGHT - 52)) 16 16)
    if tinted "$unlock" && ! differ "$add" "$background"; then
        echo lock
    elif tinted "$add" && ! differ "$unlock" "$background"; then
        echo main
    else
        echo unknown
    fi
}

# Waits up to 15 s for the page: a PIN check on a busy machine can take seconds.
expect() {
    for _ in $(seq 75); do
        [ "$(shown)" = "$1" ] && return 0
        sleep 0.2
    done
    return 1
}
