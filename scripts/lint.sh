#!/usr/bin/env bash
# Static checks over a configured and built tree (default: build/default): clang-tidy over every
# C++ translation unit under src/, with every warning an error, and qmllint over the QML module.
# Exits non-zero on any warning. The build must have run first: the QML module's qmldir and
# qmltypes, and the Qt-generated headers, come from it. LINT_JOBS sets the parallelism (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/default}
build=$(cd "$build" && pwd)
jobs=${LINT_JOBS:-2}
status=0

if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: $build/compile_commands.json is missing; configure and build first" >&2
    exit 2
fi

echo "lint: clang-tidy over src/ ($jobs jobs)"
# Only the project's own translation units: generated moc and registration files live in the build
# folder, and the tests are checked by the compiler alone.
mapfile -t sources < <(python3 - "$build/compile_commands.json" "$root/src/" <<'EOF'
import json, sys
prefix = sys.argv[2]
for entry in json.load(open(sys.argv[1])):
    if entry["file"].startswith(prefix):
        print(entry["file"])
EOF
)
if ((${#sources[@]} == 0)); then
    echo "lint: no sources under src/ in $build/compile_commands.json" >&2
    exit 2
fi
tidy_log=$(mktemp)
trap 'rm -f "$tidy_log"' EXIT
# One clang-tidy per file, jobs at a time; its summary lines ("N warnings generated") go to stderr
# and are dropped, its findings go to stdout.
if ! printf '%s\0' "${sources[@]}" \
    | xargs -0 -n 1 -P "$jobs" clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
        2>/dev/null >"$tidy_log"; then
    status=1
fi
if [ -s "$tidy_log" ]; then
    cat "$tidy_log"
    status=1
fi

echo "lint: qmllint over the Tamsel module"
# The target Qt generates for the module knows its files, import folders and resources. Its
# warnings are held against scripts/qmllint-known.txt: only one not listed there fails.
qml_log=$(mktemp)
trap 'rm -f "$tidy_log" "$qml_log"' EXIT
cmake --build "$build" --target all_qmllint >"$qml_log" 2>&1 || true
if ! python3 scripts/qmllint_known.py "$qml_log" "$root" scripts/qmllint-known.txt; then
    status=1
fi

if ((status)); then
    echo "lint: FAILED" >&2
else
    echo "lint: clean"
fi
exit "$status"
