#!/bin/sh
# The examples the README and docs/*.md mark as checked run as written and print what the text
# shows. A checked example is the fenced block after a line "<!-- checked example -->": its
# lines that start with "$ " are commands (a line ending in "\" goes on on the next), run one
# after another from one scratch folder that holds the build's paths the text names. The
# lines shown after a command are its output, compared line by line from the first: each
# shown line must be a whole line of the output, where "..." inside a line stands for any
# text; a line of "..." alone stands for any number of lines left out (at the start, between
# two lines or at the end). Without it, shown lines are consecutive lines of the output, the
# first shown line is its first line and the last its last. A command must also end with exit
# code 0; one shown without output lines has only its exit code checked.
# Usage: readme-examples.sh SOURCE_DIR HOST PICTURE_TOOL BUNDLE
set -u
source=$1 host=$2 tool=$3 bundle=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/tools" "$work/build/QMPelorin2_artefacts/Release/VST3" "$work/home"
ln -s "$host" "$work/build/tools/qm_headless_host"
ln -s "$tool" "$work/build/tools/qm_picture_tool"
ln -s "$(cd "$bundle" && pwd)" "$work/build/QMPelorin2_artefacts/Release/VST3/QM-Pelorin2.vst3"

pages="$source/README.md"
[ -d "$source/docs" ] && pages="$pages $(find "$source/docs" -maxdepth 1 -name '*.md' | sort | tr '\n' ' ')"

# Each example as lines "CMD place command" and "OUT place line", a place being file:line.
# shellcheck disable=SC2086
awk -v source="$source/" '
    FNR == 1 { marked = 0; inside = 0; continuing = 0; name = substr(FILENAME, length(source) + 1) }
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
    inside { print "OUT " name ":" FNR " " $0 }
' $pages > "$work/examples"

if ! grep -q '^CMD ' "$work/examples"; then
    echo "no checked example found"
    exit 1
fi

failures=0
expected="$work/expected"
: > "$expected"

# Checks the last command's exit code, and its output against the lines shown after it.
# Prints nothing when they agree; else the first shown line that the output does not bear
# out (or the output line past the last shown one), with the output around that place.
compare() {
    awk '
        function pattern(s) { gsub(/[][\\^$.|?*+(){}]/, "\\\\&", s); gsub(/\\\.\\\.\\\./, ".*", s); return "^" s "$" }
        BEGIN { n = 0; m = 0 }
        FILENAME == ARGV[1] {
            place = $1; text = substr($0, length($1) + 2)
            if (text == "...") { gap[n] = 1; next }
            want[n] = pattern(text); shown[n] = text; where[n] = place; n++
            next
        }
        { out[m++] = $0 }
        END {
            if (n == 0) exit
            # reach[k, j]: the shown lines before k agree with the output lines before j, the
            # next shown line being due at output line j (or later, after a gap).
            reach[0, 0] = 1
            for (k = 0; k < n; k++) {
                carry = 0
                for (j = 0; j < m; j++) {
                    if (gap[k]) carry = carry || reach[k, j]; else carry = reach[k, j]
                    if (carry && out[j] ~ want[k]) { reach[k + 1, j + 1] = 1; last = k + 1 }
                }
            }
            for (j = 0; j <= m; j++)
                if (reach[n, j] && (gap[n] || j == m)) exit
            # The farthest shown line the output bears out, and where in the output it stopped.
            far = 0
            for (k = n; k > 0 && ! far; k--)
                for (j = 0; j <= m; j++)
                    if (reach[k, j]) { far = k; at = j; break }
            if (far == n) {
                printf "  %s: after \"%s\" the text shows no more lines, but the command printed more:\n", where[n - 1], shown[n - 1]
            } else {
                if (far == 0) at = 0
                printf "  %s: the text shows \"%s\"; the command printed", where[far], shown[far]
                if (m == 0) { print " nothing"; exit }
                printf " (from its line %d):\n", at + 1
            }
            for (j = at; j < m && j < at + 12; j++) printf "    %s\n", out[j]
            if (j < m) printf "    ... (%d lines more)\n", m - j
        }
    ' "$expected" "$work/output"
}

check() {
    [ -n "${command:-}" ] || return 0

    differences=$(compare)

    if [ "$status" -ne 0 ] || [ -n "$differences" ]; then
        failures=$((failures + 1))
        printf 'FAILED: %s: %s\n' "$place" "$command"
        [ "$status" -ne 0 ] && echo "  exit code $status"
        [ -n "$differences" ] && printf '%s\n' "$differences"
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
    if [ "$failures" -eq 1 ]; then echo "1 example differs from the text"; else echo "$failures examples differ from the text"; fi
    exit 1
fi

echo "every checked example works as written"
