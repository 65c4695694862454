#!/usr/bin/env bash
# Checks the built artefacts a host loads: exports, unloadability, hardening.
#   binarygate.sh BUILD_DIR SOURCE_DIR MODULE EDITOR_LIB MODEL_LIB HOST_EXE OPTIMISED SANITIZED
#                 EXPECTED_EXPORTS
set -u
build=$1 source=$2 module=$3 editor=$4 model=$5 host=$6 optimised=$7 sanitized=$8 expected=$9
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

# 1. The module's dynamic exports are the plug-in entry points and nothing
#    else of ours (the linker's own section markers aside).
exports=$(nm -D --defined-only "$module" | awk '{print $3}' | grep -vxE '__bss_start|_edata|_end' | sort | tr '\n' ' ')
want=$(echo "$expected" | tr ' ' '\n' | sort | tr '\n' ' ')
if [ "$exports" = "$want" ]; then pass "module exports: $exports"; else fail "module exports '$exports', expected '$want'"; fi

# Every library the module brings into a host's process.
for lib in "$module" "$editor" "$model"; do
    name=$(basename "$lib")
    # 2. A unique global symbol pins the library in memory for good.
    if readelf -sW "$lib" | awk '$5 == "UNIQUE"' | grep -q .; then
        fail "$name has STB_GNU_UNIQUE symbols: $(readelf -sW "$lib" | awk '$5 == "UNIQUE" {print $8}' | head -5 | tr '\n' ' ')"
    else
        pass "$name has no STB_GNU_UNIQUE symbols"
    fi
    # 3. Full RELRO: the relocated data read-only, every symbol bound at load.
    if readelf -lW "$lib" | grep -q GNU_RELRO && readelf -dW "$lib" | grep -qE 'BIND_NOW|FLAGS.*\bNOW\b'; then
        pass "$name has full RELRO"
    else
        fail "$name lacks full RELRO (GNU_RELRO and BIND_NOW)"
    fi
    # 4. No executable stack.
    stack=$(readelf -lW "$lib" | awk '$1 == "GNU_STACK" {print $7}')
    if [ "$stack" = "RW" ]; then pass "$name has a non-executable stack"; else fail "$name stack flags '$stack'"; fi
    # 5. The stack protector is in: the guard's failure handler is imported.
    if nm -D --undefined-only "$lib" | grep -q __stack_chk_fail; then
        pass "$name uses the stack protector"
    else
        fail "$name does not import __stack_chk_fail: built without -fstack-protector-strong?"
    fi
done
if readelf -dW "$host" | grep -qE 'BIND_NOW|FLAGS.*\bNOW\b' && readelf -lW "$host" | grep -q GNU_RELRO; then
    pass "$(basename "$host") has full RELRO"
else
    fail "$(basename "$host") lacks full RELRO"
fi

# 6. Every translation unit of ours was compiled with the hardening flags.
db="$build/compile_commands.json"
if [ ! -f "$db" ]; then
    fail "no $db to read the compile flags from"
else
    missing=$(python3 - "$db" "$source" "$optimised" "$sanitized" <<'PY'
import json, sys
db, source, optimised, sanitized = sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4] == "1"
out = []
for entry in json.load(open(db)):
    cmd = entry.get("command") or " ".join(entry.get("arguments", []))
    f = entry["file"]
    if not (f.startswith(source) or f.startswith(entry["directory"])):
        continue
    if "-fstack-protector-strong" not in cmd:
        out.append(f + ": no -fstack-protector-strong")
    if optimised and not sanitized and "-D_FORTIFY_SOURCE=2" not in cmd:
        out.append(f + ": no -D_FORTIFY_SOURCE=2")
print("\n".join(out))
PY
)
    if [ -z "$missing" ]; then pass "all our sources compiled with the hardening flags"; else fail "$missing"; fi
fi

# 7. Installed files carry no RPATH or RUNPATH into the build or source tree.
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
while IFS= read -r -d '' f; do
    file -b "$f" | grep -q '^ELF' || continue
    paths=$(readelf -dW "$f" | grep -E 'R(UN)?PATH' | sed -E 's/.*\[(.*)\]/\1/')
    [ -z "$paths" ] && continue
    IFS=: read -ra parts <<<"$paths"
    for p in "${parts[@]}"; do
        case "$p" in
            '$ORIGIN'*) ;;
            *) fail "${f#"$prefix"/} has RUNPATH entry '$p' (only \$ORIGIN-relative paths may be installed)" ;;
        esac
        case "$p" in *"$build"* | *"$source"*) fail "${f#"$prefix"/} points into the build: '$p'" ;; esac
    done
done < <(find "$prefix" -type f -print0)
pass "installed RUNPATHs checked"

echo "$failures failed"
[ "$failures" -eq 0 ]
