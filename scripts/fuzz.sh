#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every one of them for SECONDS (60 unless told), JOBS at a
# time (1 unless told). Each starts from its seeds in tests/data/fuzz/<target>; what it adds to
# its corpus and any input that broke it go to a work folder outside the tree, kept and named when
# a target failed. Fails when any target found a crash, a leak, undefined behaviour or a broken rule.
# Usage: scripts/fuzz.sh [SECONDS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-1}
targets=(backup_file_fuzz backup_payload_fuzz account_record_fuzz preference_file_fuzz base32_fuzz
    foreign_export_fuzz)

bash scripts/build.sh fuzz >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/tamsel-fuzz.XXXXXX")
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_LOGGING_RULES='*.debug=false'

run() {
    local target=$1
    mkdir -p "$work/$target/corpus"
    if build/fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -timeout=30 \
        -print_final_stats=1 -artifact_prefix="$work/$target/" \
        "$work/$target/corpus" "tests/data/fuzz/$target" >"$work/$target/log" 2>&1; then
        echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target/log" |
            grep -o '[0-9]*$') inputs in ${seconds}s, no fault"
    else
        echo "$target: FAILED, the log and the input are in $work/$target"
        grep -m3 -E 'Violated|ERROR: |runtime error' "$work/$target/log" || tail -5 "$work/$target/log"
        return 1
    fi
}

failed=0
running=0
for target in "${targets[@]}"; do
    if ((running >= jobs)); then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run "$target" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done

if ((failed)); then
    echo "Fuzzing found faults; the work folder $work is kept."
    exit 1
fi
rm -rf "$work"
