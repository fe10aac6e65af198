#!/usr/bin/env bash
# Starts the real program under Xvfb with its own configuration folder: a first start shows the
# introduction; "Skip" then "Get Started" stores that it was completed and shows the main screen;
# the next start goes straight to the main screen, also after its preference file became
# unreadable.
set -euo pipefail
app=$1
source "$(dirname "$0")/session.sh"
use_sandbox

run_on_display <<'SCRIPT'
preferences=$XDG_CONFIG_HOME/tamsel/preferences.json

first_page() {
    TAMSEL_REPORT_FIRST_FRAME=1 timeout 20 "$app" 2>&1 | sed -n 's/^\(tamsel.app: \)\{0,1\}First frame at [0-9]* showing //p'
}

completed() {
    python3 -c 'import json, sys
sys.exit(0 if json.load(open(sys.argv[1])).get("is_first_launch") == {"bool": False} else 1)' \
        "$preferences" 2>/dev/null
}

[ "$(first_page)" = onboardingPage ] || fail "a first start does not show the introduction"
! completed || fail "showing the introduction stored the first-launch flag"

start_app
finish_introduction
for _ in $(seq 50); do
    completed && break
    sleep 0.1
done
[ -z "${E2E_SHOT:-}" ] || import -window root "$E2E_SHOT"
stop_app
completed || fail "completing the introduction did not store it"

[ "$(first_page)" = mainScreen ] || fail "the next start shows the introduction again"

# A preference file that cannot be parsed is kept aside and said so on the main screen; the
# introduction is not shown as if this were a first start.
printf '{"is_first_launch": {"bool": false}, "auth_co' >"$preferences"
[ "$(first_page)" = mainScreen ] || fail "an unreadable preference file brings the introduction back"
ls "$preferences".corrupt-* >/dev/null 2>&1 || fail "the unreadable preference file was not kept"
echo "startup: 5 checks passed"
SCRIPT
