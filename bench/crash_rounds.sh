#!/usr/bin/env bash
# Kills a process saving through the program's own stores with SIGKILL at random moments, ROUNDS
# times (1000 unless told), checking after each kill that the file parses and holds the last list
# committed or the one being saved. The same test CTest runs with 200 rounds.
# Usage: bench/crash_rounds.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-1000}
build=build/default
cmake --preset default >/dev/null
cmake --build --preset default --target crash_safety_test >/dev/null
TAMSEL_CRASH_ROUNDS=$rounds "$build/tests/crash_safety_test"
