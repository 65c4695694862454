#!/usr/bin/env bash
# Installs into a fresh prefix and runs the installed demo host from another
# folder: it must find and load the installed module and editor library,
# never the build tree's.
#   installtree.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d) elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

cd "$elsewhere"
LD_DEBUG=libs LD_DEBUG_OUTPUT="$elsewhere/ld" "$prefix/bin/fbd-host" --screenshot shot.png --size 800x600 \
    --init Demo Main >out.txt 2>err.txt || { cat err.txt; echo "FAIL: installed fbd-host exited $?"; exit 1; }
cat out.txt
[ -s shot.png ] || { echo "FAIL: no screenshot written"; exit 1; }
grep -q "module $prefix/" out.txt || { echo "FAIL: the host did not load the installed module"; exit 1; }
inits=$(cat "$elsewhere"/ld.* | grep 'calling init:' | grep -E 'libFbdEditorWidget|libfbd_editor' || true)
echo "$inits"
if echo "$inits" | grep -v "$prefix/" | grep -q .; then
    echo "FAIL: a library came from outside the installed tree"
    exit 1
fi
[ "$(echo "$inits" | grep -c "$prefix/")" -eq 2 ] || { echo "FAIL: module and editor library not both loaded from $prefix"; exit 1; }
echo "1 passed, 0 failed"
