#!/usr/bin/env bash
# Runs clang-tidy (configuration in .clang-tidy) over our sources, using the
# compile commands of a configured build folder. Any finding fails.
#   BUILD_DIR (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
bash tools/deps.sh clang-tidy
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -DFBD_WERROR=ON >/dev/null
# The generated moc sources need to exist for the includes to resolve.
cmake --build "$build" --parallel "$(nproc)" >/dev/null
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$PWD/(plugin|widget|fbd_model|fbd_editor|host|tests|tools|bench)/.*\.cpp$" >"$build/clang-tidy.log" 2>&1 || {
    grep -E 'error:|warning:' "$build/clang-tidy.log" | sort -u | head -50
    echo "clang-tidy found problems; full log: $build/clang-tidy.log"
    exit 1
}
echo "clang-tidy: no findings"
