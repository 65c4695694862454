#!/usr/bin/env bash
# The libraries' folders are layers: a file may include headers of its own
# folder and of the folders below it, never of a folder above it or of a
# peer. Each line below is a folder and the folders it may use. A
# subfolder (fbd_model/engine/library) is part of its folder's layer: its
# files are checked by the same line.
set -euo pipefail
cd "$(dirname "$0")/.."

rules='
fbd_model/types:
fbd_model/document: types
fbd_model/rules: types document
fbd_model/st: types document
fbd_model/layout: types document
fbd_model/tc6: types document rules layout
fbd_model/engine: types document rules st
fbd_model/files: types document rules layout tc6
fbd_model/refactor: types document rules st layout tc6
fbd_model/export: types document rules st layout tc6 engine
fbd_editor/style:
fbd_editor/canvas: style
fbd_editor/commands: style canvas
fbd_editor/panels: style canvas commands
fbd_editor/run: style canvas commands
fbd_editor/window: style canvas commands panels run
'

status=0
while IFS=: read -r folder allowed; do
    [ -n "$folder" ] || continue
    [ -d "$folder" ] || { echo "layering: no folder $folder"; status=1; continue; }
    lib=${folder%%/*}
    own=${folder#*/}
    for file in "$folder"/*.h "$folder"/*.cpp "$folder"/*/*.h "$folder"/*/*.cpp; do
        [ -e "$file" ] || continue
        while read -r used; do
            [ "$used" = "$own" ] && continue
            case " $allowed " in *" $used "*) continue ;; esac
            # The editor's files may use every layer of the model.
            [ "$lib" = fbd_editor ] && [ -d "fbd_model/$used" ] && continue
            echo "layering: $file includes a header of $lib/$used"
            status=1
        done < <(sed -n 's/^#include "\([a-z0-9_]*\)\/[^"]*"/\1/p' "$file" | sort -u)
    done
done <<<"$rules"

# Every folder of the two libraries has a place in the order above, and
# no source lies outside a folder.
for lib in fbd_model fbd_editor; do
    for dir in "$lib"/*/; do
        dir=${dir%/}
        grep -q "^$dir:" <<<"$rules" || { echo "layering: $dir has no place in the order"; status=1; }
    done
    for file in "$lib"/*.cpp; do
        [ -e "$file" ] && { echo "layering: $file lies outside the folders"; status=1; }
    done
done
exit $status
