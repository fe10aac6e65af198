#!/usr/bin/env bash
# Sets up, builds and runs every test. Pass a preset name to use another build (default: "default").
# The tests run inside their own D-Bus session with a throw-away unlocked keyring and home folder,
# so they never touch the user's own secrets or settings.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
bash scripts/setup.sh
bash scripts/build.sh "$preset"

# CI also runs the static checks; they need the finished build (generated headers, the QML module's
# qmldir and type files) and take minutes, so they run here once rather than as a test in each
# developer's ctest run.
if [ "$preset" = ci ]; then
    bash scripts/lint.sh "build/$preset"
fi
# Every reader of outside data under libFuzzer, two targets at a time: a minute each in CI, or the
# seconds given in TAMSEL_FUZZ_SECONDS; its own sanitizer build takes minutes, so a developer's run
# leaves it out unless asked.
fuzz_seconds=${TAMSEL_FUZZ_SECONDS:-}
[ "$preset" = ci ] && fuzz_seconds=${fuzz_seconds:-60}
if [ -n "$fuzz_seconds" ]; then
    bash scripts/fuzz.sh "$fuzz_seconds" 2
fi

sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/home" "$sandbox/runtime" "$sandbox/config"
chmod 700 "$sandbox/runtime"

HOME=$sandbox/home XDG_RUNTIME_DIR=$sandbox/runtime XDG_CONFIG_HOME=$sandbox/config \
TAMSEL_REAL_KEYRING=1 \
    dbus-run-session -- sh -c '
        printf %s tamsel-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
        ctest --preset "$1"
    ' _ "$preset"
