#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each on the
# committed seed corpus, sharing SECONDS (default 60) between them: fuzz_tc6
# (the TC6 reader and writer), fuzz_engine (the engine on the program a
# file holds, compiled under its budget and run) and fuzz_st (the ST parser
# and the engine on ST text). Exits non-zero on a finding; the input that
# caused it is left in build-fuzz/findings/TARGET/. New inputs a run finds
# go to build-fuzz/corpus/TARGET, never into the sources. The TC6 targets
# read the seeds under tests/fuzz/corpus, fuzz_st those in corpus/st/.
#   bash tools/fuzz.sh [SECONDS]
#   TARGETS=fuzz_engine bash tools/fuzz.sh 1800   one target, for half an hour
#   FORK=N bash tools/fuzz.sh 3600    N processes that go on after a finding,
#                                     for long runs that collect them all
#   SEED=1 bash tools/fuzz.sh 60      the same inputs in the same order each run
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
fork=${FORK:-0}
# SEED=N makes a run repeatable (CI uses one); 0, the default, picks one.
seed=${SEED:-0}
build=${BUILD_DIR:-build-fuzz}
read -r -a targets <<< "${TARGETS:-fuzz_tc6 fuzz_engine fuzz_st}"
# CI's minute is shared, not given to each target.
each=$(( seconds / ${#targets[@]} ))
[ "$each" -gt 0 ] || each=1

bash tools/deps.sh clang libclang-rt-14-dev
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DFBD_FUZZ=ON -DFBD_WERROR=ON \
    -DFBD_BUILD_TESTS=OFF -DFBD_BUILD_HOST=OFF -DFBD_BUILD_BENCH=OFF
cmake --build "$build" --target "${targets[@]}" --parallel "${JOBS:-$(nproc)}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    seeds=tests/fuzz/corpus
    dict=tests/fuzz/tc6.dict
    if [ "$target" = fuzz_st ]; then
        seeds=tests/fuzz/corpus/st
        dict=tests/fuzz/st.dict
    fi
    args=(-max_total_time="$each" -timeout=10 -rss_limit_mb=2048 -max_len=65536
          -dict="$dict" -artifact_prefix="$findings/"
          -print_final_stats=1 -seed="$seed")
    if [ "$fork" -gt 0 ]; then
        args+=(-fork="$fork" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    fi
    # The first folder receives what the run adds; the seeds are only read.
    before=$(find "$findings" -type f | wc -l)
    status=0
    "$build/tests/fuzz/$target" "${args[@]}" "$corpus" "$seeds" || status=$?
    # Going on after a finding, the fuzzer itself ends with success.
    after=$(find "$findings" -type f | wc -l)
    if [ "$status" -ne 0 ] || [ "$after" -gt "$before" ]; then
        echo "fuzz: $target: finding (status $status); see $findings/" >&2
        failed=1
    fi
done
# A log keeps only its end: say again, last, what was found and why.
if [ "$failed" -ne 0 ]; then
    for target in "${targets[@]}"; do
        for input in "$build/findings/$target"/*; do
            [ -f "$input" ] || continue
            echo "fuzz: $target: $input:"
            "$build/tests/fuzz/$target" "$input" 2>&1 | grep -v '^INFO\|^\*\*\*' | tail -n 25 || true
        done
    done
fi
exit "$failed"
