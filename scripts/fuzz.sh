#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, preset `fuzz`), replays every corpus in fuzz/corpus,
# then fuzzes each harness for a fixed time, as many at once as there are cores. Exits
# non-zero on any finding (crash, hang, leak, undefined behaviour, a failed check); the
# input is left in build/fuzz/findings/.
#   scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]    default: 20 s, every harness
# The random seed is fixed (FUZZ_SEED, default 1; 0 draws one) and each run starts from the
# repository's corpus alone, so a run repeats what an earlier run of the same length or
# longer tried. New inputs a run discovers go to build/fuzz/work/<harness>/ (emptied at
# the start), not into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# The harnesses write their files (saves, settings) into a temporary folder: in memory
# where the machine has one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

bin=build/fuzz/fuzz
findings=build/fuzz/findings
mkdir -p "$findings"
if [ $# -gt 0 ]; then
    harnesses=("$@")
else
    mapfile -t harnesses < <(cd "$bin" && ls fuzz_* | sed 's/^fuzz_//')
fi

# One harness: its result line goes to build/fuzz/<harness>.result, its status is 0 or 1
# in build/fuzz/<harness>.status (the function itself never fails, so `wait -n` does not
# stop the script).
run_one() {
    local h=$1
    local exe="$bin/fuzz_$h" corpus="fuzz/corpus/$h" work="build/fuzz/work/$h"
    local log="build/fuzz/$h.log" result="build/fuzz/$h.result"
    rm -rf "$work"
    mkdir -p "$work"
    local dict=()
    [ -f "fuzz/dict/$h.dict" ] && dict=("-dict=fuzz/dict/$h.dict")
    # -timeout: one input running this long is a hang; -rss_limit_mb: a memory blow-up.
    if "$exe" "${dict[@]}" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$h-" "$work" "$corpus" >"$log" 2>&1; then
        local runs rate found
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        found=$(find "$work" -type f | wc -l)
        {
            echo "fuzz $h: ${runs:-?} inputs in ${seconds}s (${rate:-?}/s), corpus $(find "$corpus" -type f | wc -l) + $found new"
            # What a harness counts itself (save_file: the ways through the load).
            grep "^$h: " "$log" | sed 's/^/    /' || true
        } >"$result"
        echo 0 >"build/fuzz/$h.status"
    else
        {
            echo "fuzz $h: FINDING (log: $log)"
            grep -E "ERROR: |SUMMARY: |check failed|runtime error" "$log" | head -5 || true
            ls "$findings"/"$h"-* 2>/dev/null || true
        } >"$result"
        echo 1 >"build/fuzz/$h.status"
    fi
    return 0
}

# As many harnesses at once as there are cores (FUZZ_JOBS to choose): each is one thread.
jobs=${FUZZ_JOBS:-$(nproc)}
for h in "${harnesses[@]}"; do
    rm -f "build/fuzz/$h.status" "build/fuzz/$h.result"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    run_one "$h" &
done
wait

failed=0
passed=0
for h in "${harnesses[@]}"; do
    cat "build/fuzz/$h.result"
    if [ "$(cat "build/fuzz/$h.status" 2>/dev/null)" = 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
