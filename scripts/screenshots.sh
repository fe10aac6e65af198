#!/usr/bin/env bash
# Regenerates screenshots of Tamsel under Xvfb: the introduction (steps 1 and 4) and the main
# window, light and dark, with two accent colours. Usage: scripts/screenshots.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-shots}
mkdir -p "$out"
bash scripts/build.sh default >/dev/null
app=$PWD/build/default/src/tamsel

# Writes a preference file with the given mode (0 system, 1 light, 2 dark), accent colour and
# first-launch flag into a fresh configuration folder and prints the folder.
make_config() {
    local config
    config=$(mktemp -d)
    mkdir -p "$config/tamsel"
    printf '{\n  "accent_color": { "int": %d },\n  "is_first_launch": { "bool": %s },\n  "theme_mode": { "int": %d }\n}\n' \
        "$2" "$3" "$1" > "$config/tamsel/preferences.json"
    echo "$config"
}

# shot NAME MODE ACCENT FIRST_LAUNCH KEYS: starts the app, presses KEYS, saves NAME.png.
shot() {
    local config
    config=$(make_config "$2" "$3" "$4")
    # No session bus: the keyring would stop to ask for a password in the picture.
    DBUS_SESSION_BUS_ADDRESS=disabled: XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 1280x1100x24" bash -c '
        openbox >/dev/null 2>&1 &
        "$1" >/dev/null 2>&1 &
        app_pid=$!
        for _ in $(seq 50); do
            xdotool search --name "^Tamsel$" >/dev/null 2>&1 && break
            sleep 0.1
        done
        sleep 1.5
        xdotool search --name "^Tamsel$" windowactivate --sync >/dev/null 2>&1 || true
        for key in $3; do xdotool key "$key"; sleep 0.8; done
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
    shot "onboarding-step4-$name-blue" "$mode" "$blue" true "Right Right Right"
    shot "main-$name-blue" "$mode" "$blue" false ""
    shot "main-$name-teal" "$mode" "$teal" false ""
done
