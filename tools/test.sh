#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite,
# headless. BUILD_DIR (default: build) chooses the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DFBD_WERROR=ON ${CMAKE_ARGS:-}
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
