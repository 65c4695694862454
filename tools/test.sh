#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite,
# headless, failing also when the suite wrote anything outside the build tree
# (tests/tracecheck.sh). BUILD_DIR (default: build) chooses the build folder,
# JOBS (default: every core) how many compilers and tests run at once.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DFBD_WERROR=ON ${CMAKE_ARGS:-}
jobs=${JOBS:-$(nproc)}
cmake --build "$build" --parallel "$jobs"
bash tests/tracecheck.sh "$build" --parallel "$jobs"
