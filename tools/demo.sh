#!/usr/bin/env bash
# Builds what is missing and runs the demo host. On a desktop it opens the
# window in run mode; with no display it writes a screenshot of each mode and
# says where. Extra arguments go to fbd-host (see fbd-host --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
build=${BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target fbd-host >/dev/null
host=$(find "$build" -maxdepth 2 -name fbd-host -type f -perm -u+x | head -n 1)

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$host" --init "Demo plant" "Main loop" --edit-permission on "$@"
fi

out=${DEMO_OUT:-$build/demo}
mkdir -p "$out"
echo "No display: rendering both modes offscreen."
"$host" --edit --screenshot "$out/edit-mode.png" "$@"
"$host" --run --init "Demo plant" "Main loop" --edit-permission on --screenshot "$out/run-mode.png" "$@"
