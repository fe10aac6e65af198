#!/usr/bin/env bash
# Installs everything Tamsel needs to build, run and test on Debian 12. Safe to run again: it only
# installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    # build
    cmake ninja-build ccache g++ pkgconf libssl-dev qt6-base-dev qt6-declarative-dev
    qtkeychain-qt6-dev nlohmann-json3-dev libargon2-dev libzxing-dev libqrencode-dev clang-format
    # the X server for the global shortcut
    libxcb1-dev
    # fuzz targets (scripts/fuzz.sh): clang with libFuzzer and the sanitizers
    clang
    # image formats beyond Qt's own (WebP, TIFF), for QR codes read from files
    qt6-image-formats-plugins
    # QML runtime (Debian's modules do not pull each other in)
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtquick
    qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtquick-controls
    qml6-module-qtquick-layouts qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
    qml6-module-qttest fonts-material-design-icons-iconfont fonts-roboto
    # tests and tools
    xvfb xauth openbox xdotool x11-utils imagemagick gnome-keyring dbus-daemon dbus-x11 libgl1-mesa-dri
    python3 python3-protobuf python3-cryptography oathtool openssl xclip qrencode
    # the folder sync engine the sync test carries files with, and its API's client
    syncthing curl
    # translations (lupdate, lrelease and their CMake functions); the icon's PNG sizes
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n librsvg2-bin
    # the Debian package and its checks (scripts/package.sh, tests/package)
    dpkg-dev lintian desktop-file-utils appstream
    # the accessibility check: the AT-SPI bus and its Python bindings
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    # static checks (scripts/lint.sh)
    clang-tidy qt6-declarative-dev-tools
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# Front-end assets and test oracles from npm, kept out of the repository.
npm_dir=.deps/npm
npm_packages=(@fontsource/poppins@5 @material/material-color-utilities@0.3.0)
if [ ! -f "$npm_dir/.installed" ] || [ "$(cat "$npm_dir/.installed")" != "${npm_packages[*]}" ]; then
    mkdir -p "$npm_dir"
    npm install --prefix "$npm_dir" --no-audit --no-fund --silent "${npm_packages[@]}"
    echo "${npm_packages[*]}" > "$npm_dir/.installed"
fi
