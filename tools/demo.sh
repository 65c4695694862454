#!/usr/bin/env bash
# Builds what is missing and runs the demo host. On a desktop it opens the
# window in run mode on the example diagram; with no display it writes a
# screenshot of edit mode and of run mode under a light and a dark palette, and
# says where (DEMO_OUT=docs/images makes the README's pictures). Extra
# arguments go to fbd-host (see fbd-host --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
build=${BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target fbd-host >/dev/null
host=$(find "$build" -maxdepth 2 -name fbd-host -type f -perm -u+x | head -n 1)

# The demo opens a real diagram: docs/examples/every_element.xml, the example
# that uses every element kind, as "Every element" in a
# diagram folder of the build's own, so that what is saved in the demo stays
# there and the example stays as committed.
example=docs/examples/every_element.xml
diagrams=$build/demo/diagrams
mkdir -p "$diagrams"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    [ -f "$diagrams/Every element.xml" ] || cp "$example" "$diagrams/Every element.xml"
    FBD_DIAGRAM_DIR=$(cd "$diagrams" && pwd)
    export FBD_DIAGRAM_DIR
    exec "$host" --init "Demo plant" "Every element" --edit-permission on "$@"
fi

# The pictures show the example as committed, under a light and a dark host.
out=${DEMO_OUT:-$build/demo}
mkdir -p "$out"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
cp "$example" "$shots/Every element.xml"
export FBD_DIAGRAM_DIR="$shots"
echo "No display: rendering both modes offscreen."
"$host" --edit --palette light --screenshot "$out/edit-mode.png" "$@"
for palette in light dark; do
    "$host" --run --palette "$palette" --size 1600x900 --init "Demo plant" "Every element" \
        --edit-permission on --screenshot "$out/run-mode-$palette.png" "$@"
done
