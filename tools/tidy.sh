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
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" >/dev/null
# clang reads the compile commands too, and stops at GCC's own switches.
tidy_db=$build/tidy
mkdir -p "$tidy_db"
python3 - "$build/compile_commands.json" "$tidy_db/compile_commands.json" <<'PY'
import json, sys
gcc_only = {"-fno-gnu-unique"}
entries = json.load(open(sys.argv[1]))
for entry in entries:
    if "arguments" in entry:
        entry["arguments"] = [a for a in entry["arguments"] if a not in gcc_only]
    if "command" in entry:
        entry["command"] = " ".join(w for w in entry["command"].split(" ") if w not in gcc_only)
json.dump(entries, open(sys.argv[2], "w"), indent=1)
PY
run-clang-tidy -p "$tidy_db" -j "${JOBS:-$(nproc)}" -quiet "$PWD/(plugin|widget|fbd_model|fbd_editor|host|tests|tools|bench)/.*\.cpp$" >"$build/clang-tidy.log" 2>&1 || {
    grep -E 'error:|warning:' "$build/clang-tidy.log" | sort -u | head -50
    echo "clang-tidy found problems; full log: $build/clang-tidy.log"
    exit 1
}
echo "clang-tidy: no findings"
