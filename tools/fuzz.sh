#!/usr/bin/env bash
# Builds the TC6 fuzz target with clang in build-fuzz and runs it on the
# committed seed corpus for SECONDS (default 60). Exits non-zero on a
# finding; the input that caused it is left in build-fuzz/findings/.
# New inputs the run finds go to build-fuzz/corpus, never into the sources.
#   bash tools/fuzz.sh [SECONDS]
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

bash tools/deps.sh clang libclang-rt-14-dev
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DFBD_FUZZ=ON -DFBD_WERROR=ON \
    -DFBD_BUILD_TESTS=OFF -DFBD_BUILD_HOST=OFF -DFBD_BUILD_BENCH=OFF
cmake --build "$build" --target fuzz_tc6 --parallel "${JOBS:-$(nproc)}"

mkdir -p "$build/corpus" "$build/findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
      -dict=tests/fuzz/tc6.dict -artifact_prefix="$build/findings/"
      -print_final_stats=1 -seed="$seed")
if [ "$fork" -gt 0 ]; then
    args+=(-fork="$fork" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
fi
# The first folder receives what the run adds; the seeds are only read.
before=$(find "$build/findings" -type f | wc -l)
status=0
"$build/tests/fuzz/fuzz_tc6" "${args[@]}" "$build/corpus" tests/fuzz/corpus || status=$?
# Going on after a finding, the fuzzer itself ends with success.
after=$(find "$build/findings" -type f | wc -l)
if [ "$status" -ne 0 ] || [ "$after" -gt "$before" ]; then
    echo "fuzz: finding (status $status); see $build/findings/" >&2
    exit 1
fi
