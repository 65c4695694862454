#!/usr/bin/env bash
# Builds the Debian packages from a configured build folder, installs them on
# this machine with apt-get and runs the installed demo host; lintian checks
# the packages where it can be installed. Needs root or sudo.
#   BUILD_DIR (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
bash tools/deps.sh dpkg-dev

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DFBD_WERROR=ON >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
rm -f "$build"/fbdeditorwidget*.deb
(cd "$build" && cpack -G DEB)
debs=("$PWD/$build"/fbdeditorwidget_*.deb "$PWD/$build"/fbdeditorwidget-dev_*.deb)

if bash tools/deps.sh lintian >/dev/null 2>&1; then
    # Errors fail the build; warnings are shown.
    lintian --fail-on error "${debs[@]}"
else
    echo "lintian could not be installed; package checks skipped"
fi

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --reinstall "${debs[@]}"
# The installed host as a user starts it, in a home of its own under the
# build tree, so that its diagram folder is not the user's.
home=$(cd "$build" && pwd)/isolated/package
shot=$home/home/shot.png
out=$(bash tools/isolated.sh "$home" \
    sh -c 'cd "$HOME" && exec /usr/bin/fbd-host --screenshot "$HOME/shot.png" --init Packaged Main')
echo "$out"
case "$out" in
    *"module /usr/lib/"*"/fbdeditorwidget/plugins/libFbdEditorWidget.so)"* | *"module /usr/lib/fbdeditorwidget/plugins/libFbdEditorWidget.so)"*) ;;
    *) echo "FAIL: the installed host did not load the packaged module"; exit 1 ;;
esac
[ -s "$shot" ] || { echo "FAIL: no screenshot"; exit 1; }
test -f /usr/lib/cmake/FbdEditorWidget/FbdEditorWidgetConfig.cmake -o -f /usr/lib/*/cmake/FbdEditorWidget/FbdEditorWidgetConfig.cmake
echo "packages installed and working: ${debs[*]##*/}"
