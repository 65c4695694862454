#!/usr/bin/env bash
# The shipped translations are complete and current:
#   translations.sh LUPDATE [SOURCE_ROOT]
# lupdate reads the sources into a copy of each translations/*.ts; the check
# fails when that copy has an unfinished entry (a text the sources hold that
# the shipped file lacks, or one never translated) or an obsolete one (a text
# the sources no longer hold). It also fails on texts lupdate cannot see: a
# tr() it finds no context for, and a literal handed to a text-showing call
# (setText, setToolTip, addAction, QMessageBox...) without tr().
set -euo pipefail
lupdate=${1:?usage: translations.sh LUPDATE [SOURCE_ROOT]}
root=$(cd "${2:-$(dirname "$0")/..}" && pwd)
sources=(fbd_editor fbd_model plugin widget tools/fbdcheck)
work=$(mktemp -d "${TMPDIR:-/tmp}/fbd-translations.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

shopt -s nullglob
shipped=("$root"/translations/*.ts)
if [ ${#shipped[@]} -eq 0 ]; then
    echo "translations.sh: no .ts files in $root/translations" >&2
    exit 1
fi
for ts in "${shipped[@]}"; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    (cd "$root" && "$lupdate" -locations none "${sources[@]}" -ts "$copy") >"$work/log" 2>&1 || {
        cat "$work/log" >&2
        echo "translations.sh: lupdate failed" >&2
        exit 1
    }
    for kind in unfinished obsolete vanished; do
        n=$(grep -c "type=\"$kind\"" "$copy" || true)
        if [ "$n" -gt 0 ]; then
            echo "$(basename "$ts"): $n $kind entries; update it with" \
                "'lupdate -no-obsolete -locations none ${sources[*]} -ts translations/$(basename "$ts")'" \
                "and translate what is new:" >&2
            grep -B2 "type=\"$kind\"" "$copy" | grep '<source>' | sed 's/^ */    /' >&2
            status=1
        fi
    done
done

# Contexts lupdate could not find (it names the file and line).
while IFS= read -r line; do
    echo "not translatable, lupdate finds no context: ${line#"$root"/}" >&2
    status=1
done < <(grep 'cannot be called without context' "$work/log" || true)

# A literal of three letters or more handed straight to a text-showing call,
# as its first argument or after a widget, bare or wrapped but not in tr().
shown='setText|setToolTip|setStatusTip|setWhatsThis|setWindowTitle|setTitle|setPlaceholderText'
shown+='|addAction|addMenu|addTab|setTabText|showMessage|setHeaderLabels?|setLabelText'
shown+='|QMessageBox::[a-z]+|new QAction|new QLabel|new QPushButton|new QCheckBox|new QDockWidget'
if (cd "$root" && grep -rnE --include='*.cpp' --include='*.h' \
    "($shown)\(([^()\"]*, *)?\{? *((QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8)\()?\"[^\"]*[A-Za-z]{3}" \
    fbd_editor plugin widget) >"$work/unmarked"; then
    sed 's/^/not marked for translation: /' "$work/unmarked" >&2
    status=1
fi
exit $status
