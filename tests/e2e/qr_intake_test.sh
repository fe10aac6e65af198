#!/usr/bin/env bash
# Accounts added from QR codes and links with the real program under Xvfb, one way after another:
# a picture file typed into the "From Image" file dialog, deleted when the program offers to; a
# link pasted with Ctrl+V, and another through "Paste"; a QR code shown in another window, read by
# "Scan Screen"; a picture file dragged from another program and dropped on the window, kept when
# the program offers to delete it. Each new card must copy the code oathtool gives for its link's
# parameters. Positions are those of the default 500 by 1000 window.
# Usage: qr_intake_test.sh <program> <drag_source tool>
set -euo pipefail
app=$1
export drag_source=$2
source "$(dirname "$0")/session.sh"
use_sandbox

run_on_display <<'SCRIPT'

# Test values only; none of them is printed.
screen_secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ
file_secret=JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP
shortcut_secret=MFRGGZDFMZTWQ2LKNNWG23TPOBYXE43U
paste_secret=KRUGS4ZANFZSAYJAORSXG5BAONSWG4TF
drop_secret=ONSWG4TFOQQGM4TPNUQGIZLTNN2G64DT
pictures=$HOME/Pictures
mkdir -p "$pictures"

# Whether the n-th card copies the code that oathtool, given the options after the secret, gives
# now. Cards are listed in the order they were added, 115 apart.
copies_the_code() {
    local card=$1
    shift
    click_copies_code $((200 + 115 * (card - 1))) "$@"
}

# Waits up to ten seconds for the add form: the tall sheet keeps the window's middle light while
# a scrim darkens the strip above it. The add chooser, shorter, leaves the middle under the scrim;
# the main screen and the search page darken nothing. A window hidden for a capture cannot be
# read and does not count.
form_shown() {
    local top middle
    for _ in $(seq 50); do
        if import -window "$window" "$shot" 2>/dev/null; then
            top=$(mean 4 60 10 10)
            middle=$(mean 4 $((HEIGHT / 2)) 10 10)
            # Darker by more than 40 a channel on average.
            echo "$top $middle" | awk '{ exit !(($4 + $5 + $6) - ($1 + $2 + $3) > 120) }' &&
                return 0
        fi
        sleep 0.2
    done
    return 1
}

# Saves the form as it was filled in: it opens on the name, and Enter moves on to the issuer, the
# secret, and from there saves.
save_form() {
    settle
    xdotool key Return Return Return
    settle
}

# Waits up to five seconds for a window whose name matches.
window_named() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1 | grep . && return 0
        sleep 0.1
    done
    return 1
}

back_to_the_program() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    settle
}

start_app
trap stop_app EXIT
finish_introduction
expect main || fail "the introduction does not lead to the main screen"

# From Image: Ctrl+N, Tab twice to "From Image", Enter; in the file dialog Ctrl+L opens the path
# field, where the picture's path is typed and opened with Enter.
qrencode -s 6 -o "$pictures/file code.png" \
    "otpauth://totp/Files:alice?secret=$file_secret&issuer=Files"
xdotool key ctrl+n
settle
xdotool key Tab Tab Return
settle
xdotool key ctrl+l
xdotool type --delay 10 "$pictures/file code.png"
xdotool key Return
settle
form_shown || fail "From Image: no add form opened for the picture typed in the file dialog"
save_form
# "Delete" is the prompt's second button.
answer 2
[ ! -e "$pictures/file code.png" ] || fail "From Image: the picture was not deleted when asked to"
[ -e "$HOME/.local/share/Trash/files/file code.png" ] ||
    fail "From Image: the deleted picture is not in the wastebasket"
expect main || fail "From Image: deleting the picture does not go back to the main screen"
copies_the_code 1 "$file_secret" --totp ||
    fail "From Image: the new card does not copy oathtool's code"

# Ctrl+V on the main screen with a link on the clipboard.
printf '%s' "otpauth://totp/Shortcut:bob?secret=$shortcut_secret&issuer=Shortcut&digits=7" |
    xclip -selection clipboard
xdotool key ctrl+v
settle
form_shown || fail "Ctrl+V: no add form opened for the link on the clipboard"
save_form
expect main || fail "Ctrl+V: saving the form does not go back to the main screen"
copies_the_code 2 "$shortcut_secret" --totp -d 7 ||
    fail "Ctrl+V: the new card does not copy oathtool's code for 7 digits"

# "Paste" in the add sheet, three Tabs down, with a link amid other text on the clipboard.
printf 'Your key: %s (keep it safe)' \
    "otpauth://totp/Pasted:carol?secret=$paste_secret&issuer=Pasted&algorithm=SHA512" |
    xclip -selection clipboard
xdotool key ctrl+n
settle
xdotool key Tab Tab Tab Return
settle
form_shown || fail "Paste: no add form opened for the link on the clipboard"
save_form
expect main || fail "Paste: saving the form does not go back to the main screen"
copies_the_code 3 "$paste_secret" --totp=SHA512 ||
    fail "Paste: the new card does not copy oathtool's code for SHA-512"

# Scan Screen: the QR code of a SHA-256, eight-digit, 60-second account in a viewer to the right
# of the program's window; Ctrl+N, Tab to "Scan Screen", Enter.
qrencode -s 6 -o "$pictures/screen.png" "otpauth://totp/Example:screen?secret=$screen_secret\
&issuer=Example&algorithm=SHA256&digits=8&period=60"
display -geometry +700+100 "$pictures/screen.png" &
viewer=$!
window_named '^ImageMagick' >/dev/null || fail "Scan Screen: the QR code viewer did not appear"
back_to_the_program
xdotool key ctrl+n
settle
xdotool key Tab Return
# The window is hidden for 0.4 s while the screens are captured.
settle 0.8
form_shown || fail "Scan Screen: no add form opened with the QR code shown on the screen"
save_form
kill "$viewer" 2>/dev/null || true
expect main || fail "Scan Screen: saving the form does not go back to the main screen"
copies_the_code 4 "$screen_secret" --totp=SHA256 -d 8 -s 60 ||
    fail "Scan Screen: the new card does not copy oathtool's code for SHA-256, 8 digits, 60 s"

# A drop: the picture dragged from another program's window, the button held while the pointer
# crosses into the program's window, released over its middle.
qrencode -s 6 -o "$pictures/dropped.png" \
    "otpauth://totp/Dropped:dave?secret=$drop_secret&issuer=Dropped"
"$drag_source" "$pictures/dropped.png" >"$HOME/drag.out" 2>/dev/null &
dragger=$!
source_window=$(window_named '^drag source$') ||
    fail "Drop: the drag source's window did not appear"
source_info=$(xwininfo -id "$source_window")
from_x=$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$source_info") + 80))
from_y=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$source_info") + 80))
to_x=$((X + WIDTH / 2))
to_y=$((Y + HEIGHT / 2))
xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
sleep 0.2
# In steps, as a hand moves: each step is a position the windows on the way are told of.
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $((from_x + (to_x - from_x) * step / 8)) \
        $((from_y + (to_y - from_y) * step / 8))
    sleep 0.05
done
xdotool mouseup 1
for _ in $(seq 50); do
    [ -s "$HOME/drag.out" ] && break
    sleep 0.1
done
[ "$(cat "$HOME/drag.out")" = taken ] || fail "Drop: the program's window did not take the picture"
back_to_the_program
form_shown || fail "Drop: no add form opened for the dropped picture"
kill "$dragger" 2>/dev/null || true
save_form
# "Keep" is the prompt's first button.
answer 1
[ -e "$pictures/dropped.png" ] || fail "Drop: the picture is gone though it was to be kept"
expect main || fail "Drop: keeping the picture does not go back to the main screen"
copies_the_code 5 "$drop_secret" --totp || fail "Drop: the new card does not copy oathtool's code"
echo "qr intake: passed"
SCRIPT
