#!/usr/bin/env bash
# Builds the Debian package from the finished build folder, has lintian check it, installs it with
# apt-get as a user would, starts the installed program under Xvfb until its first frame, checks
# the launcher entry and the software-centre description where they were installed, and purges the
# package again. It changes the machine's installed packages, so it needs root and runs only where
# Tamsel is not installed already; it skips (exit 77) otherwise.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
skip() {
    echo "SKIPPED: $1"
    exit 77
}
fail() {
    echo "FAIL: $1"
    exit 1
}

[ "$(id -u)" -eq 0 ] || skip "installing the package needs root (run the tests as root, as CI does)"
# Another clone's test run may be installing its own package at the same moment.
exec 9>/var/lock/tamsel-package-test.lock
flock 9
if dpkg-query -W -f='${Status}' tamsel 2>/dev/null | grep -q "ok installed"; then
    skip "a tamsel package is installed on this machine already; this test would replace it"
fi

work=$(mktemp -d)
installed=""
cleanup() {
    if [ -n "$installed" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tamsel \
            >/dev/null 2>&1 || echo "WARNING: the tamsel package could not be purged"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack did not build the package"; }
deb=$(ls "$work"/package/tamsel_*.deb)
echo "built $(basename "$deb")"

dpkg-deb --field "$deb" Depends | grep -q "libqt6quick6" ||
    fail "the dependencies were not taken from the linked libraries"
dpkg-deb --field "$deb" Depends | grep -q "qml6-module-qtquick-controls" ||
    fail "the QML modules loaded at run time are not dependencies"

# Errors fail the test; warnings are printed for the record.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
! grep -q '^E: ' "$work/lintian.log" || fail "lintian reports errors"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get could not install the package"; }
installed=yes

[ -x /usr/bin/tamsel ] || fail "/usr/bin/tamsel was not installed"
desktop-file-validate /usr/share/applications/tamsel.desktop ||
    fail "the installed desktop file does not validate"
grep -q '^Exec=tamsel --search$' /usr/share/applications/tamsel.desktop ||
    fail "the desktop file has no search action"
appstreamcli validate --no-net /usr/share/metainfo/app.tamsel.tamsel.metainfo.xml ||
    fail "the installed metainfo does not validate"
for size in 16 22 24 32 48 64 128 256 512; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/tamsel.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    identify -format '%wx%h' "$icon" | grep -qx "${size}x${size}" || fail "$icon is not ${size}x${size}"
done
[ -f /usr/share/icons/hicolor/scalable/apps/tamsel.svg ] || fail "no scalable icon"

# The installed program, with a home of its own, shows its first frame and quits.
mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
first_frame=$(HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime \
    DBUS_SESSION_BUS_ADDRESS=disabled: TAMSEL_REPORT_FIRST_FRAME=1 LANGUAGE=en \
    xvfb-run -a -s "-screen 0 1280x1100x24" timeout 30 env -u QT_QPA_PLATFORM /usr/bin/tamsel 2>&1 |
    grep -o 'First frame at [0-9]* showing [a-zA-Z]*' || true)
echo "${first_frame:-no first frame}"
[[ $first_frame == *"showing onboardingPage" ]] ||
    fail "the installed program did not show its first frame"
echo "package: passed"
