#!/usr/bin/env bash
# Configures and builds one preset (default: "default"), two jobs at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
# Compiler cache paths relative to the clone, so another clone of the same sources hits it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
