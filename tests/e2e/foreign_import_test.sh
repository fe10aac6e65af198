#!/usr/bin/env bash
# Switching from other apps with the real program under Xvfb: an encrypted Aegis export, first
# with a wrong password, then the right one; the review lists what cannot be imported with the
# reason, the accounts arrive with their groups as categories, and the first card copies
# oathtool's code. Then a list of otpauth links holding the same accounts: nothing more is added
# and the summary says why. Files are picked in the program's own file dialog. Positions are those
# of the default 500 by 1000 window; E2E_SHOTS, when set, is a folder for screenshots on the way.
set -euo pipefail
app=$1
source "$(dirname "$0")/session.sh"
use_sandbox
log=$sandbox/app.log
export E2E_APP_LOG=$log
fixtures=$sandbox/fixtures
mkdir -p "$fixtures"
# Test values only; none of them is printed.
python3 "$(dirname "$0")/../data/foreign_exports.py" "$fixtures" e2e-password

export fixtures log
run_on_display <<'SCRIPT'

preferences=$XDG_CONFIG_HOME/tamsel/preferences.json
secret=JBSWY3DPEHPK3PXP

snapshot() {
    [ -z "${E2E_SHOTS:-}" ] || import -window "$window" "$E2E_SHOTS/$1.png" 2>/dev/null || true
}

logged() {
    for _ in $(seq 50); do
        grep -qF "$1" "$log" && return 0
        sleep 0.1
    done
    return 1
}

stored() {
    python3 -c 'import json, sys
value = json.load(open(sys.argv[1])).get(sys.argv[2], {}).get("text", "")
sys.exit(0 if sys.argv[3] in value else 1)' "$preferences" "$1" "$2" 2>/dev/null
}

# The only file in the documents folder is picked: "Import from Another App", the file's row in
# the dialog, its open button.
import_only_file() {
    xdotool key ctrl+comma
    settle
    click 250 438
    settle
    click 250 410
    settle
    click 318 672
    settle 1
}

start_app
trap stop_app EXIT
finish_introduction
settle 1

# The encrypted export, under a name that says nothing of its format.
cp "$fixtures/aegis-encrypted" "$HOME/Documents/vault.json"
import_only_file
logged "Recognised an export of the format Aegis" || fail "the Aegis export was not recognised"
snapshot password
xdotool type --delay 20 wrong-password
xdotool key Return
logged "Import error: Invalid password or corrupted file" || fail "a wrong password was not refused"
settle 1
snapshot wrong-password
xdotool key ctrl+a
xdotool type --delay 20 e2e-password
xdotool key Return
logged "Read 5 accounts from the export, 3 of them importable" || fail "the export was not opened"
settle 1
snapshot aegis-review
logged "Not importable: Counter-based (HOTP) accounts are not supported" ||
    fail "the HOTP account is not listed as refused"
logged "Not importable: The account has no secret" ||
    fail "the account without a secret is not listed as refused"
# "Add 3 accounts".
click 378 698
logged "Import summary: Imported 3 accounts; skipped 2" || fail "the summary does not count"
settle
snapshot aegis-summary
xdotool key Escape
settle
stored custom_categories '"Money"' || fail "the export's groups did not become categories"
xdotool key Escape
settle
why=$(click_copies_code 200 "$secret" --totp) || fail "the imported account does not copy oathtool's code: $why"

# The same accounts as a list of links: all of them are here already.
rm "$HOME/Documents/vault.json"
cp "$fixtures/links.txt" "$HOME/Documents/accounts.txt"
import_only_file
logged "Read 5 accounts from the export, 3 of them importable" || fail "the list was not read"
snapshot links-review
# "Add 0 accounts": nothing is checked, and the summary still tells why.
click 378 698
logged "Import summary: Imported 0 accounts; skipped 5; Already added (3)" ||
    fail "importing the same accounts again added some, or the summary does not say why"
settle
snapshot links-summary
echo "foreign import: passed"
SCRIPT
