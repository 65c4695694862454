#!/usr/bin/env bash
# Runs a command with a home of its own, so that a test or a benchmark never
# reads or writes the user's files:
#   isolated.sh FOLDER COMMAND [ARGS...]
# FOLDER (under the build tree) is made afresh; HOME, the XDG data, config,
# cache and runtime folders and the diagram folder (FBD_DIAGRAM_DIR) point
# into it. What the command leaves there stays until its next run, to be read.
set -eu
if [ $# -lt 2 ]; then
    echo "usage: isolated.sh FOLDER COMMAND [ARGS...]" >&2
    exit 2
fi
folder=$1
shift
case "$folder" in
    /*) ;;
    *) echo "isolated.sh: '$folder' is not an absolute path" >&2; exit 2 ;;
esac
# Only a folder made here is ever emptied.
if [ -e "$folder" ] && [ ! -e "$folder/.isolated" ] && [ -n "$(ls -A "$folder" 2>/dev/null)" ]; then
    echo "isolated.sh: '$folder' holds files this script did not make; not emptying it" >&2
    exit 2
fi
rm -rf "$folder"
mkdir -p "$folder/home" "$folder/data" "$folder/config" "$folder/cache" "$folder/diagrams"
mkdir -m 0700 "$folder/runtime"
: >"$folder/.isolated"
export HOME="$folder/home"
export XDG_DATA_HOME="$folder/data"
export XDG_CONFIG_HOME="$folder/config"
export XDG_CACHE_HOME="$folder/cache"
export XDG_RUNTIME_DIR="$folder/runtime"
export FBD_DIAGRAM_DIR="$folder/diagrams"
exec "$@"
