#!/usr/bin/env bash
# A first session with the real program under Xvfb, by keyboard and mouse: the introduction; an
# account typed in by hand whose copied code is the one oathtool gives; an export that openssl
# decrypts with the SHA-256 of the password as key; everything deleted and the backup imported
# again; a category added; a PIN set that locks the program once it was minimised and at the next
# start. The backup is saved under a name typed in the file dialog, and that file is imported.
# Positions are those of the default 500 by 1000 window.
set -euo pipefail
app=$1
source "$(dirname "$0")/session.sh"
use_sandbox

run_on_display <<'SCRIPT'

# Test values only; none of them is printed.
secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ
password=journey-password
pin=2468
preferences=$XDG_CONFIG_HOME/tamsel/preferences.json

# Whether the first card copies the code oathtool gives now.
copies_the_right_code() {
    click_copies_code 200 "$secret" --totp
}

nothing_copied() {
    printf nothing | xclip -selection clipboard
    click 250 200
    settle
    [ "$(xclip -o -selection clipboard 2>/dev/null || true)" = nothing ]
}

stored() {
    python3 -c 'import json, sys
value = json.load(open(sys.argv[1])).get(sys.argv[2], {}).get("text", "")
sys.exit(0 if sys.argv[3] in value else 1)' "$preferences" "$1" "$2" 2>/dev/null
}

# Decrypts the backup with openssl alone and checks that it holds the account, secret included.
backup_holds_the_account() {
    local iv key
    python3 -c 'import base64, json, sys
envelope = json.load(open(sys.argv[1]))
open(sys.argv[2], "wb").write(base64.b64decode(envelope["data"]))
print(base64.b64decode(envelope["iv"]).hex())' "$1" "$HOME/data" >"$HOME/iv"
    iv=$(cat "$HOME/iv")
    key=$(printf %s "$password" | sha256sum | cut -d' ' -f1)
    openssl enc -d -aes-256-ctr -nopad -K "$key" -iv "$iv" -in "$HOME/data" -out "$HOME/plain"
    python3 -c 'import json, sys
padded = open(sys.argv[1], "rb").read()
plain = padded[:-padded[-1]]
codes = json.loads(plain.decode())["codes"]
sys.exit(0 if any(code["name"] == "Example (alice)"
                  and code["secret"].replace(" ", "").upper() == sys.argv[2]
                  for code in codes) else 1)' "$HOME/plain" "$secret"
}

open_settings() {
    xdotool key ctrl+comma
    settle
}

start_app
trap stop_app EXIT
finish_introduction
expect main || fail "the introduction does not lead to the main screen"

# An account by hand: Ctrl+N, "Enter Manually", then name, issuer and a lower-case secret with
# spaces, each field left with Enter.
xdotool key ctrl+n
settle
xdotool key Return
settle
xdotool type --delay 20 alice
xdotool key Return
xdotool type --delay 20 Example
xdotool key Return
xdotool type --delay 20 "$(tr 'A-Z' 'a-z' <<<"$secret" | sed 's/..../& /g')"
xdotool key Return
settle
copies_the_right_code || fail "the new account's card does not copy oathtool's code"

# Export: "Export Codes", the warning's "Continue", the password twice, then in the file dialog
# the suggested name replaced by one typed without the extension, and its save button.
open_settings
click 250 246
settle
answer 2
xdotool type --delay 20 "$password"
xdotool key Tab
xdotool type --delay 20 "$password"
xdotool key Return
settle
click 173 647
xdotool key ctrl+a
xdotool type --delay 20 "journey backup"
click 318 672
settle
backup="$HOME/Documents/journey backup.tmsl"
[ -f "$backup" ] || fail "the backup was not saved under the name typed in the file dialog"
backup_holds_the_account "$backup" || fail "openssl does not decrypt the backup to the account"

# "Delete All Codes", without a backup first, confirmed.
click 250 502
settle
answer 1
answer 2
xdotool key Escape
settle
nothing_copied || fail "an account is left after deleting all"

# Import: "Import Codes", the backup from the documents folder, its password; the success
# dialog is closed.
open_settings
click 250 374
settle
click 250 410
settle
click 318 672
settle
xdotool type --delay 20 "$password"
xdotool key Return
settle
xdotool key Escape
settle

# A category: "Add Category", a name, Enter. Two notches of the wheel bring that row into view.
xdotool mousemove --sync $((X + 250)) $((Y + 600)) click --repeat 2 5
settle
click 250 844
settle
xdotool type --delay 20 Bank
xdotool key Return
settle
stored custom_categories '"Bank"' || fail "the new category was not stored"

# A PIN: the first row, the PIN twice; it is stored hashed. The page is opened afresh, at its top:
# the keyboard focus back on "Add Category" has scrolled it to show that row whole.
xdotool key Escape
settle
open_settings
click 250 134
settle
xdotool type --delay 20 "$pin"
xdotool key Tab
xdotool type --delay 20 "$pin"
xdotool key Return
settle
stored pin_code '$argon2id$' || fail "the PIN was not stored as an argon2id hash"
xdotool key Escape
settle
expect main || fail "Escape does not go back to the main screen"
copies_the_right_code || fail "the imported account does not copy oathtool's code"

xdotool windowminimize --sync "$window" 2>/dev/null || xdotool windowminimize "$window"
settle
sleep 2
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
expect lock || fail "coming back after two seconds minimised does not show the lock screen"

# The next start asks for the PIN and still has the account.
stop_app
start_app
expect lock || fail "a start with the PIN set does not show the lock screen"
xdotool type --delay 20 "$pin"
xdotool key Return
expect main || fail "the PIN does not unlock"
copies_the_right_code || fail "after a restart the account does not copy oathtool's code"
echo "journey: passed"
SCRIPT
