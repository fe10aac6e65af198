#!/usr/bin/env bash
# Builds the Debian package of Tamsel from a build folder (default: the "default" preset's),
# building what is missing first, and prints where it is. Install it with
#   sudo apt-get install ./build/<preset>/package/tamsel_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
bash scripts/setup.sh
bash scripts/build.sh "$preset"
out=build/$preset/package
mkdir -p "$out"
cpack --config "build/$preset/CPackConfig.cmake" -B "$out" >/dev/null
# CPack leaves its staging folders beside the package.
rm -rf "$out/_CPack_Packages"
ls "$out"/tamsel_*.deb
