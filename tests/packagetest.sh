#!/usr/bin/env bash
# Installs into a fresh prefix, builds an outside host project against the
# installed CMake package and runs it.
#   packagetest.sh BUILD_DIR SOURCE_DIR [CXX_FLAGS]
set -eu
build=$1 source=$2 flags=${3:-}
prefix=$(mktemp -d) work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake -S "$source/tests/consumer" -B "$work" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log"
    echo "FAIL: the outside project did not configure against the package"
    exit 1
}
cmake --build "$work" >"$work/build.log" 2>&1 || { cat "$work/build.log"; echo "FAIL: build"; exit 1; }
out=$(QT_QPA_PLATFORM=offscreen "$work/consumerhost") || { echo "$out"; echo "FAIL: the outside host failed"; exit 1; }
echo "$out"
case "$out" in *"consumer loaded $prefix/"*) ;; *) echo "FAIL: not the installed module"; exit 1 ;; esac
echo "1 passed, 0 failed"
