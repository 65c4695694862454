#!/usr/bin/env bash
# Compares the interface's ABI, as the anchor library carries it, with the
# committed baseline.
#   abigate.sh ANCHOR_LIBRARY BASELINE [--update]
set -u
anchor=$1 baseline=$2
current=$(mktemp --suffix=.abi)
trap 'rm -f "$current"' EXIT
abidw --no-corpus-path --no-show-locs --no-comp-dir-path --out-file "$current" "$anchor" || {
    echo "FAIL: abidw could not read $anchor"
    exit 1
}
if [ "${3:-}" = "--update" ]; then
    cp "$current" "$baseline" && chmod 644 "$baseline"
    echo "baseline written: $baseline"
    exit 0
fi
abidiff "$baseline" "$current"
status=$?
if [ $status -ne 0 ]; then
    cat <<MSG
FAIL: the binary layout of CPluginWidgetInterface changed (abidiff status $status).
Hosts built against the old header would call the wrong operations or pass
arguments the module misreads. A change like this needs a new interface
identifier (CPluginWidgetInterface_iid and the module's IID together), and then
a new baseline:
    cmake --build <build> --target abi_baseline
MSG
    echo "0 passed, 1 failed"
    exit 1
fi
echo "PASS: CPluginWidgetInterface matches the baseline"
echo "1 passed, 0 failed"
