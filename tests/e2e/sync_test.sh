#!/usr/bin/env bash
# Two profiles of the real program sync through a folder that two Syncthing instances carry
# between them, on this machine's loopback interface. An account added on one shows on the other;
# an edit and a deletion made on the other come back; with the link down, edits on both sides and
# a deletion merge as the newest change says once it is up again. No secret, name or password
# appears in the synced folders. Changes go in through the keyboard where the program is running
# and through sync_profile (the program's own stores and sync) while a profile's program is
# stopped; the merging is always done by the running programs.
set -euo pipefail
app=$1
tool=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
source "$here/sync_engines.sh"
command -v syncthing >/dev/null || { echo "syncthing is not installed"; exit 1; }

work=$(mktemp -d)
export work tool here
cleanup() {
    st_stop
    [ -z "${watchdog:-}" ] || kill "$watchdog" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The whole test stays well within CTest's limit, whatever hangs.
# Its sleep ends with it, so that nothing holds the test's output open afterwards.
(
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep 150 &
    sleeper=$!
    wait "$sleeper" && echo "FAIL: the sync test ran out of time" && kill -TERM $$
) &
watchdog=$!

# Test values only; none of them is printed.
export password=sync-test-password
export mail_secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ bank_secret=JBSWY3DPEHPK3PXP
export shop_secret=KRSXG5CTMVRXEZLU

# The environment of a profile: its own home, configuration, data, cache and runtime folders,
# and no session bus, so its store keeps its key in a key file of its own. A file the script on the
# display sources too.
cat >"$work/profile.sh" <<'HELPER'
profile_env() { # a|b
    local p=$work/profile-$1
    mkdir -p "$p/home" "$p/config" "$p/cache" "$p/data"
    [ -d "$p/runtime" ] || mkdir -m 700 "$p/runtime"
    echo "HOME=$p/home XDG_CONFIG_HOME=$p/config XDG_CACHE_HOME=$p/cache XDG_DATA_HOME=$p/data" \
        "XDG_RUNTIME_DIR=$p/runtime DBUS_SESSION_BUS_ADDRESS=disabled:"
}
HELPER
source "$work/profile.sh"

st_start "$work"
export st_folder_a st_folder_b st_id_a st_id_b st_gui_a st_gui_b st_key
# shellcheck disable=SC2046
env $(profile_env a) "$tool" setup "$st_folder_a" a "Computer A" "$password" >/dev/null ||
    { echo "FAIL: profile a cannot be set up"; exit 1; }
# shellcheck disable=SC2046
env $(profile_env b) "$tool" setup "$st_folder_b" b "Computer B" "$password" >/dev/null ||
    { echo "FAIL: profile b cannot be set up"; exit 1; }
st_wait_connected 30 || { echo "FAIL: the two sync engines did not connect"; exit 1; }

run_on_display <<'SCRIPT'
unset QT_QPA_PLATFORM
source "$work/profile.sh"
source "$here/sync_engines.sh"
pid_a="" pid_b=""
trap 'for pid in $pid_a $pid_b; do kill "$pid" 2>/dev/null || true; done' EXIT
file_a=$st_folder_a/Tamsel/a.tmsl-sync
file_b=$st_folder_b/Tamsel/b.tmsl-sync

start_profile() { # a|b
    # shellcheck disable=SC2046
    env $(profile_env "$1") "$app" >"$work/app-$1.log" 2>&1 &
    eval "pid_$1=\$!"
}
stop_profile() {
    local pid
    eval "pid=\$pid_$1"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
change_profile() { # a|b op...
    local side=$1
    shift
    # shellcheck disable=SC2046
    env $(profile_env "$side") "$tool" change "$@" >/dev/null || fail "profile $side could not be changed"
}
# Waits up to 40 s until the sync file lists exactly these account names.
lists() { # file names
    for _ in $(seq 80); do
        "$tool" expect "$password" "$1" "$2" >/dev/null && return 0
        sleep 0.5
    done
    "$tool" expect "$password" "$1" "$2" || true
    return 1
}
focus_profile() { # a|b
    eval "app_pid=\$pid_$1"
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$app_pid" --name "^Tamsel$" 2>/dev/null | tail -n 1) &&
            [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "profile $1 shows no window"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    settle 1
}

start_profile a
start_profile b
focus_profile a
add_account_by_keyboard Mail "" "$mail_secret"
lists "$file_b" Mail || fail "an account added on a did not reach b"

# An edit and an addition on b, made while its program is stopped, reach a's running program,
# which writes them into its own file.
stop_profile b
change_profile b "+bank=Bank:$bank_secret" "~Mail=Work"
start_profile b
lists "$file_a" Bank,Work || fail "b's edit and addition did not reach a"
stop_profile b
change_profile b "-Bank"
start_profile b
lists "$file_a" Work || fail "b's deletion did not reach a"

# The link goes down; both sides change; the newest change wins once it is back.
st_link down
stop_profile a
stop_profile b
change_profile a "~Work=Office" "+shop=Shop:$shop_secret"
sleep 1.1
change_profile b "~Work=Home"
start_profile a
start_profile b
st_link up
lists "$file_a" Home,Shop || fail "a did not merge the changes made on both sides"
lists "$file_b" Home,Shop || fail "b did not merge the changes made on both sides"
stop_profile a
stop_profile b

# Nothing readable in the synced folders: not the secrets, the names or the password.
for text in "$mail_secret" "$bank_secret" "$shop_secret" Mail Bank Shop Work Office Home \
    "Computer A" "$password"; do
    ! grep -r -a -q -F -- "$text" "$st_folder_a" "$st_folder_b" || fail "a synced file holds a name or a secret in the clear"
done
echo "sync: 6 checks passed"
SCRIPT
