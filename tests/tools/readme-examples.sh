#!/bin/sh
# The examples the README and docs/*.md mark as checked run as written and print what the text
# shows. A checked example is the fenced block after a line "<!-- checked example -->": its
# lines that start with "$ " are commands (a line ending in "\" goes on on the next), run one
# after another from one scratch folder that holds the build's paths the text names; every
# other line must come out, in the order shown, as a whole line of the command's output,
# where "..." stands for any text and a line of "..." alone for lines left out. A command must
# also end with exit code 0.
# Usage: readme-examples.sh SOURCE_DIR HOST PICTURE_TOOL BUNDLE
set -u
source=$1 host=$2 tool=$3 bundle=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/tools" "$work/build/QMPelorin2_artefacts/Release/VST3" "$work/home"
ln -s "$host" "$work/build/tools/qm_headless_host"
ln -s "$tool" "$work/build/tools/qm_picture_tool"
ln -s "$(cd "$bundle" && pwd)" "$work/build/QMPelorin2_artefacts/Release/VST3/QM-Pelorin2.vst3"

# Each example as lines "CMD place command" and "OUT line".
awk -v source="$source/" '
    FNR == 1 { marked = 0; inside = 0; name = substr(FILENAME, length(source) + 1) }
    /^<!-- checked example -->$/ { marked = 1; next }
    marked && /^```/ { marked = 0; inside = 1; next }
    inside && /^```/ { inside = 0; next }
    inside && (continuing || /^\$ /) {
        if (! continuing) { place = name ":" FNR; text = substr($0, 3); command = "" } else text = $0
        continuing = sub(/\\$/, "", text)
        command = command text
        if (! continuing) print "CMD " place " " command
        next
    }
    inside && $0 != "..." { print "OUT " $0 }
' "$source/README.md" "$source"/docs/*.md > "$work/examples"

if ! grep -q '^CMD ' "$work/examples"; then
    echo "no checked example found"
    exit 1
fi

failures=0
expected="$work/expected"
: > "$expected"

# Checks the last command's output against the lines shown after it.
check() {
    [ -n "${command:-}" ] || return 0

    missing=$(awk '
        function pattern(s) { gsub(/[][\\^$.|?*+(){}]/, "\\\\&", s); gsub(/\\\.\\\.\\\./, ".*", s); return "^" s "$" }
        NR == FNR { want[n++] = pattern($0); shown[n - 1] = $0; next }
        i < n && $0 ~ want[i] { i++ }
        END { if (i < n) print shown[i] }
    ' "$expected" "$work/output")

    if [ "$status" -ne 0 ] || [ -n "$missing" ]; then
        failures=$((failures + 1))
        echo "FAILED: $place: $command"
        [ "$status" -ne 0 ] && echo "  exit code $status"
        [ -n "$missing" ] && echo "  the text shows \"$missing\"; the command printed:" && tail -n 25 "$work/output" | sed "s/^/    /"
    fi

    : > "$expected"
}

while IFS= read -r line; do
    case "$line" in
    "CMD "*)
        check
        rest=${line#CMD }
        place=${rest%% *}
        command=${rest#* }
        (cd "$work" && HOME="$work/home" sh -c "$command") > "$work/output" 2>&1
        status=$?
        ;;
    "OUT "*)
        printf '%s\n' "${line#OUT }" >> "$expected"
        ;;
    esac
done < "$work/examples"
check

if [ "$failures" -ne 0 ]; then
    echo "$failures examples differ from the text"
    exit 1
fi

echo "every checked example works as written"
