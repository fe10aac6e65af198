#!/usr/bin/env bash
# Regenerates screenshots of Tamsel under Xvfb: the introduction (steps 1 and 4), the empty main
# window, and the main window with a dozen demonstration accounts in the three card densities, with
# the card menu, the search page, the add form and its messages, the edit dialog; the settings page
# (top and bottom) with the PIN, backup, category and reset dialogs; the lock screen; light and dark.
# Usage: scripts/screenshots.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-shots}
mkdir -p "$out"
bash scripts/build.sh default >/dev/null
app=$PWD/build/default/src/tamsel

# Writes a preference file with the given mode (0 system, 1 light, 2 dark), accent colour and
# first-launch flag into a fresh configuration folder and prints the folder. A first-launch flag of
# "compact", "normal" or "relaxed" writes the demonstration accounts with that card density instead.
make_config() {
    local config
    config=$(mktemp -d)
    mkdir -p "$config/tamsel"
    case $3 in compact | normal | relaxed)
        # Icons come from an address that refuses, so the pictures never depend on the network.
        python3 scripts/demo_preferences.py "$config/tamsel/preferences.json" "$1" "$2" "$3" 12 \
            https://127.0.0.1:9
        echo "$config"
        return
        ;;
    esac
    printf '{\n  "accent_color": { "int": %d },\n  "is_first_launch": { "bool": %s },\n  "theme_mode": { "int": %d }\n}\n' \
        "$2" "$3" "$1" > "$config/tamsel/preferences.json"
    echo "$config"
}

# shot NAME MODE ACCENT FIRST_LAUNCH KEYS: starts the app, runs each xdotool command of KEYS
# (separated by ";"), saves NAME.png.
shot() {
    local config
    config=$(make_config "$2" "$3" "$4")
    # No session bus: the keyring would stop to ask for a password in the picture.
    # A runtime folder of its own: a Tamsel the user runs must not take these starts.
    DBUS_SESSION_BUS_ADDRESS=disabled: XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config xvfb-run -a -s "-screen 0 1280x1100x24" bash -c '
        openbox >/dev/null 2>&1 &
        "$1" >/dev/null 2>&1 &
        app_pid=$!
        for _ in $(seq 50); do
            xdotool search --name "^Tamsel$" >/dev/null 2>&1 && break
            sleep 0.1
        done
        sleep 1.5
        xdotool search --name "^Tamsel$" windowactivate --sync >/dev/null 2>&1 || true
        IFS=";" read -ra actions <<< "$3"
        for action in "${actions[@]}"; do xdotool $action; sleep 0.8; done
        sleep 1.2
        import -window root "$2"
        kill "$app_pid"
    ' _ "$app" "$out/$1.png" "$5"
    rm -rf "$config"
    echo "$out/$1.png"
}

blue=$((0xFF2196F3))
teal=$((0xFF009688))
for mode in 1 2; do
    name=$([ "$mode" = 1 ] && echo light || echo dark)
    shot "onboarding-step1-$name-blue" "$mode" "$blue" true ""
    shot "onboarding-step4-$name-blue" "$mode" "$blue" true "key Right;key Right;key Right"
    shot "main-empty-$name-blue" "$mode" "$blue" false ""
    shot "main-$name-teal" "$mode" "$teal" normal ""
    for density in compact normal relaxed; do
        shot "accounts-$density-$name" "$mode" "$blue" "$density" ""
    done
    # Window positions: the window sits at the top left under openbox, its title bar 18 high.
    shot "card-menu-$name" "$mode" "$blue" normal "mousemove 457 199 click 1"
    shot "search-$name" "$mode" "$blue" normal "mousemove 388 70 click 1;type ex"
    shot "search-none-$name" "$mode" "$blue" normal "mousemove 388 70 click 1;type zzz"
    shot "add-form-$name" "$mode" "$blue" normal "mousemove 251 976 click 1;mousemove 135 965 click 1"
    shot "add-form-errors-$name" "$mode" "$blue" normal \
        "key ctrl+n;key Return;key Tab;key Tab;type 0189;mousemove 251 742 click 1"
    shot "edit-dialog-$name" "$mode" "$blue" normal "mousemove 457 199 click 1;key Down;key Return"
    shot "settings-top-$name" "$mode" "$blue" normal "key ctrl+comma"
    shot "settings-bottom-$name" "$mode" "$blue" normal "key ctrl+comma;mousemove 251 600;click --repeat 20 5"
    shot "pin-setup-errors-$name" "$mode" "$blue" normal \
        "key ctrl+comma;mousemove 251 154 click 1;type 12;key Tab;type 34;key Return"
    shot "backup-password-$name" "$mode" "$blue" normal \
        "key ctrl+comma;mousemove 251 266 click 1;key Tab Tab space"
    shot "delete-all-$name" "$mode" "$blue" normal "key ctrl+comma;mousemove 251 394 click 1"
    shot "category-add-$name" "$mode" "$blue" normal \
        "key ctrl+comma;mousemove 251 600;click --repeat 20 5;mousemove 251 564 click 1"
    shot "reset-window-$name" "$mode" "$blue" normal \
        "key ctrl+comma;mousemove 251 600;click --repeat 20 5;mousemove 251 932 click 1"
    shot "lock-$name" "$mode" "$blue" normal \
        "key ctrl+comma;mousemove 251 154 click 1;type 2468;key Tab;type 2468;key Return;key Escape;search --onlyvisible --name ^Tamsel$ windowminimize;sleep 2;search --name ^Tamsel$ windowactivate %@"
done
