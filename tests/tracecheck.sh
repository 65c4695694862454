#!/usr/bin/env bash
# Runs the suite and fails when it left anything outside the build tree:
#   tracecheck.sh BUILD_DIR [CTEST_ARGS...]
# The run gets a fresh, empty HOME and TMPDIR under the build tree; after it
# both must still be empty (every test has a home of its own, see
# tools/isolated.sh, and removes its temporary files), and nothing under the
# real HOME's .local, .config and .cache, nor in /tmp, may be newer than the
# start of the run (/tmp only with FBD_TRACE_STRICT_TMP=1, as in CI).
set -euo pipefail
build=$(cd "$1" && pwd)
shift

real_home=$HOME
watched=()
for dir in "$real_home/.local" "$real_home/.config" "$real_home/.cache" \
    "${XDG_DATA_HOME:-}" "${XDG_CONFIG_HOME:-}" "${XDG_CACHE_HOME:-}"; do
    [ -n "$dir" ] && [ -d "$dir" ] && watched+=("$dir")
done
trace=$build/tracecheck
rm -rf "$trace"
mkdir -p "$trace/home" "$trace/tmp"
start=$trace/start
: >"$start"
tmp_before=$(find /tmp -mindepth 1 -maxdepth 1 2>/dev/null | sort)

status=0
(
    cd "$build"
    HOME=$trace/home TMPDIR=$trace/tmp QT_QPA_PLATFORM=offscreen \
        ctest --output-on-failure "$@"
) || status=$?

leftovers() { find "$1" -mindepth 1 -maxdepth 3 2>/dev/null | sed "s|^$1/||" | head -20; }
traces=0
report() { echo "tracecheck: $*" >&2; traces=1; }
left=$(leftovers "$trace/home")
[ -z "$left" ] || report "the suite wrote into its HOME instead of a home of its own:
$left"
left=$(leftovers "$trace/tmp")
[ -z "$left" ] || report "the suite left temporary files behind:
$left"
for dir in "${watched[@]}"; do
    changed=$(find "$dir" -newer "$start" 2>/dev/null | head -20)
    [ -z "$changed" ] || report "something changed the user's $dir during the run:
$changed"
done
tmp_new=$(comm -13 <(echo "$tmp_before") <(find /tmp -mindepth 1 -maxdepth 1 -newer "$start" \
    2>/dev/null | sort))
# Other programs' short-lived files (a compiler's, say) are gone a moment later.
if [ -n "$tmp_new" ]; then
    sleep 5
    tmp_new=$(for entry in $tmp_new; do [ -e "$entry" ] && echo "$entry"; done || true)
fi
# On a shared machine another program's files show up here too: only CI,
# where nothing else runs (FBD_TRACE_STRICT_TMP=1), fails on them.
if [ -n "$tmp_new" ]; then
    if [ "${FBD_TRACE_STRICT_TMP:-0}" = 1 ]; then
        report "new in /tmp since the run started:
$tmp_new"
    else
        echo "tracecheck: warning: new in /tmp since the run started (the suite's, or another program's?):
$tmp_new" >&2
    fi
fi
if [ "$traces" -eq 0 ]; then
    echo "tracecheck: nothing written outside $build"
    rm -rf "$trace"
fi
[ "$status" -eq 0 ] || exit "$status"
exit "$traces"
