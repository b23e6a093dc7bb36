#!/bin/sh
# The examples the README and docs/ mark as checked run as written and print what the text
# shows, every page that held such examples still holds them, and every relative link, anchor
# and picture of the README and docs/ resolves.
#
# A checked example is the fenced block after a marker line "<!-- checked example -->" (blank
# lines may stand between them). The marker is found however it is written near that: in
# another case, with more, fewer or no spaces, with "-" or "_" between the words, with
# trailing blanks, on a page with CRLF line ends. A line that starts an HTML comment holding
# "chec", "chek", "exam" or "exma" but cannot be read as a marker, or a marker that no fenced
# block follows, fails the check with its page and line. The block's lines that start with "$ " are commands
# (a line ending in "\" goes on on the next), run one after another from one scratch folder
# that holds the build's paths the text names. The lines shown after a command are what it
# prints on stdout, unless the marker says otherwise: "<!-- checked example: stderr -->" shows
# what the commands print on stderr, "<!-- checked example: stdout and stderr -->" both as
# they come. They are compared line by line from the first: each shown line must be a whole
# line of the output, where "..." inside a line stands for any text; a line of "..." alone
# stands for any number of lines left out (at the start, between two lines or at the end).
# Without it, shown lines are consecutive lines of the output, the first shown line is its
# first line and the last its last. A command must also end with exit code 0; one shown
# without output lines has only its exit code checked.
#
# PAGES lists the pages that hold checked examples, one "page minimum" a line (# starts a
# comment): a listed page must hold at least that many, and a page that holds any must be
# listed, so a page whose examples drop out fails.
#
# Links: every link, picture and reference definition of the Markdown pages (outside code)
# and every href and src of the HTML pages under docs/ that is no URL must lead to a file in
# the checkout, and its "#anchor" to a heading of that page (as GitHub makes anchors from
# headings: lower case, punctuation left out, spaces as "-", "-1", "-2" after repeats) or to an
# element's id or name.
#
# Usage: readme-examples.sh SOURCE_DIR HOST PICTURE_TOOL BUNDLE PAGES
set -u
if [ $# -ne 5 ]; then
    echo "usage: sh readme-examples.sh SOURCE_DIR HOST PICTURE_TOOL BUNDLE PAGES" >&2
    exit 2
fi
source=$(cd "$1" && pwd) host=$2 tool=$3 bundle=$4 list=$5
if [ ! -f "$list" ]; then
    echo "readme-examples.sh: no list of the pages that hold checked examples at $list" >&2
    exit 2
fi
# The list as the messages name it: from the checkout's top when it lies in it.
listName=$(realpath --relative-to="$source" "$list")
case "$listName" in ../*) listName=$list ;; esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run/build/tools" "$work/run/build/QMPelorin2_artefacts/Release/VST3" "$work/run/home" "$work/anchors"
ln -s "$host" "$work/run/build/tools/qm_headless_host"
ln -s "$tool" "$work/run/build/tools/qm_picture_tool"
ln -s "$(cd "$bundle" && pwd)" "$work/run/build/QMPelorin2_artefacts/Release/VST3/QM-Pelorin2.vst3"

# The Markdown pages checked for examples, and with the HTML pages for links.
(cd "$source" && { [ -f README.md ] && echo README.md; [ -d docs ] && find docs -name '*.md' | sort; }) > "$work/pages"
(cd "$source" && [ -d docs ] && find docs -name '*.html' | sort) > "$work/html-pages"

# Reads pages into records, one a line:
#   CMD place stream command    a command of a checked example (stream: stdout, stderr, both)
#   OUT place line              a line shown after it
#   BAD place message           a marker or block the check cannot read
#   COUNT page n                the page's checked examples
#   LINK place kind target      a link or a picture (kind) that is no URL
#   ANCHOR page anchor          an anchor the page offers
# A place is page:line.
parse() {
    awk -v source="$source/" '
        BEGIN {
            for (i = 32; i < 127; i++) ascii = ascii sprintf ("%c", i)
            kept = "abcdefghijklmnopqrstuvwxyz0123456789 _-"
            name = ""
        }

        function fault(where, text) { print "BAD " where ": " text }

        function finish() {
            if (name == "") return
            if (marked) fault(markedAt, "the marker is followed by no fenced block")
            if (inside && example) fault(exampleAt, "the example'"'"'s block is never closed")
            if (! html) print "COUNT " name " " count
        }

        # The fence a line opens or closes ("```", "~~~~", ...), or "".
        function fenceOf(s,   lead, run) {
            if (! match(s, /^ *(```+|~~~+)/)) return ""
            run = substr(s, RSTART, RLENGTH)
            lead = run
            sub(/[`~]+$/, "", lead)
            if (length(lead) > 3) return ""
            run = substr(run, length(lead) + 1)
            if (substr(run, 1, 1) == "`" && index(substr(s, RSTART + RLENGTH), "`")) return ""
            return run
        }

        function closes(s,   run) {
            run = fenceOf(s)
            return run != "" && substr(run, 1, 1) == substr(fence, 1, 1) && length(run) >= length(fence) \
                && substr(s, index(s, run) + length(run)) ~ /^[ \t]*$/
        }

        function marker(line, low,   rest, stream) {
            rest = low
            if (rest !~ /^[ \t]*<!--[ \t]*checked[ \t_-]*example[^>]*-->[ \t]*$/) {
                fault(place, "cannot read the marker \"" line "\": a checked example is marked \"<!-- checked example -->\", with \": stderr\" or \": stdout and stderr\" before \"-->\" when it shows what its commands print there")
                return
            }
            sub(/^[ \t]*<!--[ \t]*checked[ \t_-]*example/, "", rest)
            sub(/-->[ \t]*$/, "", rest)
            gsub(/[ \t]+/, " ", rest)
            sub(/^ /, "", rest)
            sub(/ $/, "", rest)
            stream = ""
            if (rest == "") stream = "stdout"
            else if (rest ~ /^:/) {
                sub(/^: ?/, "", rest)
                if (rest == "stdout") stream = "stdout"
                else if (rest == "stderr") stream = "stderr"
                else if (rest == "stdout and stderr") stream = "both"
            }
            if (stream == "") {
                fault(place, "cannot read the marker \"" line "\": what follows \"checked example\" is \": stdout\", \": stderr\" or \": stdout and stderr\"")
                return
            }
            if (marked) fault(markedAt, "the marker is followed by another marker, not by a fenced block")
            marked = 1
            markedAt = place
            markedStream = stream
        }

        # Code spans left out of a line.
        function withoutCode(s,   run, rest, j) {
            while (match(s, /`+/)) {
                run = substr(s, RSTART, RLENGTH)
                rest = substr(s, RSTART + RLENGTH)
                j = index(rest, run)
                if (! j) break
                s = substr(s, 1, RSTART - 1) " " substr(rest, j + length(run))
            }
            return s
        }

        function lastIndexOf(s, c,   i) {
            for (i = length(s); i > 0; i--) if (substr(s, i, 1) == c) return i
            return 0
        }

        # A link destination at the start of s: <...>, or up to a blank or the closing bracket.
        function destination(s,   i, c, depth) {
            if (substr(s, 1, 1) == "<") return substr(s, 2, index(s, ">") - 2)
            depth = 0
            for (i = 1; i <= length(s); i++) {
                c = substr(s, i, 1)
                if (c == " " || c == "\t") break
                if (c == "(") depth++
                if (c == ")" && depth-- == 0) break
            }
            return substr(s, 1, i - 1)
        }

        function link(kind, target) {
            if (target == "" || target ~ /^[a-zA-Z][a-zA-Z0-9+.-]*:/ || target ~ /^\/\//) return
            print "LINK " place " " kind " " target
        }

        # href and src attributes as links and pictures, id and name attributes as anchors.
        function htmlParts(s,   low, attribute, value) {
            low = tolower(s)
            while (match(low, /(^|[ \t])(href|src|id|name)[ \t]*=[ \t]*("[^"]*"|'"'"'[^'"'"']*'"'"')/)) {
                attribute = substr(low, RSTART, RLENGTH)
                value = substr(s, RSTART, RLENGTH)
                sub(/^[^=]*=[ \t]*./, "", value)
                value = substr(value, 1, length(value) - 1)
                sub(/^[ \t]*/, "", attribute)
                sub(/[ \t]*=.*/, "", attribute)
                if (attribute == "href") link("link", value)
                else if (attribute == "src") link("picture", value)
                else print "ANCHOR " name " " value
                low = substr(low, RSTART + RLENGTH)
                s = substr(s, RSTART + RLENGTH)
            }
        }

        function markdownLinks(s,   i, before, p, kind) {
            s = withoutCode(s)
            if (match(s, /^ *\[[^]]+\]:[ \t]*/)) {
                link("link", destination(substr(s, RSTART + RLENGTH)))
                return
            }
            htmlParts(s)
            while ((i = index(s, "](")) > 0) {
                before = substr(s, 1, i - 1)
                p = lastIndexOf(before, "[")
                kind = p ? (p > 1 && substr(before, p - 1, 1) == "!" ? "picture" : "link") : open
                link(kind, destination(substr(s, i + 2)))
                s = substr(s, i + 2)
            }
            # A link text that goes on on the next lines.
            p = lastIndexOf(s, "[")
            if (p) open = p > 1 && substr(s, p - 1, 1) == "!" ? "picture" : "link"
        }

        # The anchor GitHub makes from a heading, "-1", "-2" added to a repeated one.
        function anchor(text,   out, i, c) {
            while (match(text, /!?\[[^]]*\]\([^)]*\)/)) {
                c = substr(text, RSTART, RLENGTH)
                sub(/^!?\[/, "", c)
                sub(/\]\(.*$/, "", c)
                text = substr(text, 1, RSTART - 1) c substr(text, RSTART + RLENGTH)
            }
            gsub(/<[^>]*>/, "", text)
            gsub(/[`*]/, "", text)
            gsub(/(^|[ ])_+/, " ", text)
            gsub(/_+([ ]|$)/, " ", text)
            sub(/^ /, "", text)
            sub(/ $/, "", text)
            text = tolower(text)
            # Punctuation outside ASCII that headings here use.
            gsub(/—|–|…|’|‘|“|”|×|·|→|←|°|©|®/, "", text)
            out = ""
            for (i = 1; i <= length(text); i++) {
                c = substr(text, i, 1)
                if (index(kept, c)) out = out (c == " " ? "-" : c)
                else if (! index(ascii, c)) out = out c
            }
            if (out in made) out = out "-" made[out]++
            else made[out] = 1
            print "ANCHOR " name " " out
        }

        FNR == 1 {
            finish()
            name = substr(FILENAME, length(source) + 1)
            html = FILENAME ~ /\.html?$/
            marked = 0; inside = 0; example = 0; count = 0; paragraph = ""; open = "link"
            split("", made)
        }

        {
            sub(/\r$/, "")
            line = $0
            place = name ":" FNR
        }

        html { htmlParts(line); next }

        inside {
            if (closes(line)) {
                inside = 0
                if (example) {
                    count++
                    if (! commands) fault(exampleAt, "a checked example with no command (a line that starts with \"$ \")")
                }
                example = 0
                next
            }
            if (! example) next
            if (continuing || line ~ /^\$ /) {
                if (! continuing) { commandAt = place; text = substr(line, 3); command = "" } else text = line
                continuing = sub(/\\$/, "", text)
                command = command text
                if (! continuing) { print "CMD " commandAt " " stream " " command; commands++ }
                next
            }
            if (! commands) fault(place, "a line shown before the example'"'"'s first command: \"" line "\"")
            else print "OUT " place " " line
            next
        }

        {
            run = fenceOf(line)
            if (run != "") {
                inside = 1
                fence = run
                example = marked
                if (marked) {
                    exampleAt = markedAt; stream = markedStream
                    commands = 0; continuing = 0; marked = 0
                }
                paragraph = ""
                next
            }

            if (marked && line !~ /^[ \t]*$/) {
                fault(markedAt, "the marker is followed by \"" line "\", not by a fenced block")
                marked = 0
            }

            low = tolower(line)
            if (low ~ /^[ \t]*<!--/ && low ~ /chec|chek|exam|exma/) {
                marker(line, low)
                paragraph = ""
                next
            }

            markdownLinks(line)

            if (match(line, /^ *#+([ \t]|$)/)) {
                heading = substr(line, RSTART + RLENGTH)
                hashes = substr(line, RSTART, RLENGTH)
                gsub(/[ \t]/, "", hashes)
                if (RLENGTH - length(hashes) <= 3 + 1 && length(hashes) <= 6) {
                    sub(/[ \t]+#+[ \t]*$/, "", heading)
                    sub(/^#+[ \t]*$/, "", heading)
                    gsub(/^[ \t]+|[ \t]+$/, "", heading)
                    anchor(heading)
                    paragraph = ""
                    next
                }
            }

            if (paragraph != "" && line ~ /^ *(=+|-+)[ \t]*$/) {
                anchor(paragraph)
                paragraph = ""
                next
            }

            if (line ~ /^[ \t]*$/ || line ~ /^ *([-*+>|<]|[0-9]+[.)])/ || line ~ /^    /) paragraph = ""
            else paragraph = paragraph == "" ? line : paragraph " " line
        }

        END { finish() }
    ' "$@"
}

# shellcheck disable=SC2046 # one page a word; the pages have no blanks
(cd "$source" && parse $(sed "s|^|$source/|" "$work/pages") $(sed "s|^|$source/|" "$work/html-pages")) > "$work/records"
grep '^BAD ' "$work/records" | sed 's/^BAD //' > "$work/unreadable"
grep -E '^(CMD|OUT) ' "$work/records" > "$work/examples"

# The anchors a page offers, read once.
anchors_of() {
    key=$(printf '%s' "$1" | tr '/' '%')
    if [ ! -f "$work/anchors/$key" ]; then
        if grep -qxF -- "$1" "$work/pages" "$work/html-pages"; then
            grep "^ANCHOR $1 " "$work/records"
        else
            parse "$source/$1"
        fi | grep '^ANCHOR ' | cut -d' ' -f3- > "$work/anchors/$key"
    fi
    cat "$work/anchors/$key"
}

# Every link and picture: the file it leads to, and the anchor in it.
: > "$work/broken"
grep '^LINK ' "$work/records" > "$work/links"
while read -r _ place kind target; do
    page=${place%:*}
    path=${target%%#*}
    fragment=
    case "$target" in *'#'*) fragment=${target#*#} ;; esac
    path=$(printf '%s' "${path%%\?*}" | sed 's/%20/ /g')
    if [ -z "$path" ]; then
        file=$page
    else
        case "$path" in
        /*) file=$(realpath -m --relative-to="$source" "$source$path") ;;
        *) file=$(realpath -m --relative-to="$source" "$source/$(dirname "$page")/$path") ;;
        esac
    fi
    case "$file" in
    ..|../*)
        echo "  $place: $kind \"$target\" leads out of the checkout" >> "$work/broken"
        continue
        ;;
    esac
    if [ ! -e "$source/$file" ]; then
        echo "  $place: $kind \"$target\": there is no $file" >> "$work/broken"
        continue
    fi
    [ -n "$fragment" ] || continue
    case "$file" in
    *.md | *.html | *.htm)
        anchors_of "$file" | grep -qxF -- "$fragment" \
            || echo "  $place: $kind \"$target\": no heading or id of $file gives the anchor \"$fragment\"" >> "$work/broken"
        ;;
    *)
        printf '%s\n' "$fragment" | grep -qxE 'L[0-9]+(-L[0-9]+)?' \
            || echo "  $place: $kind \"$target\": $file is no page, only a line (#L12) can be its anchor" >> "$work/broken"
        ;;
    esac
done < "$work/links"
links=$(grep -c . "$work/links")

# Each page's examples against the list of the pages that hold them.
examples_text() { if [ "$1" -eq 1 ]; then echo "1 checked example"; else echo "$1 checked examples"; fi; }
: > "$work/lost"
grep '^COUNT ' "$work/records" | cut -d' ' -f2- > "$work/counts"
listed=0
while read -r entry minimum rest || [ -n "${entry:-}" ]; do
    listed=$((listed + 1))
    case "$entry" in '' | '#'*) continue ;; esac
    case "$minimum" in
    [1-9] | [1-9][0-9] | [1-9][0-9][0-9]) ;;
    *)
        echo "  $listName:$listed: cannot read \"$entry $minimum${rest:+ $rest}\": a page, then how many checked examples it holds at least" >> "$work/lost"
        continue
        ;;
    esac
    held=$(awk -v page="$entry" '$1 == page { print $2 }' "$work/counts")
    if [ -z "$held" ]; then
        echo "  $entry: listed with $(examples_text "$minimum"), but the check read no such page" >> "$work/lost"
    elif [ "$held" -lt "$minimum" ]; then
        echo "  $entry: $(examples_text "$held"), where it held at least $minimum (listed in $listName)" >> "$work/lost"
    fi
done < "$list"
while read -r page held; do
    [ "$held" -gt 0 ] || continue
    awk -v page="$page" '$1 == page { found = 1 } END { exit ! found }' "$list" \
        || echo "  $page: $(examples_text "$held"), but the page is not listed in $listName: add \"$page $held\"" >> "$work/lost"
done < "$work/counts"
examples=$(awk '{ n += $2 } END { print n + 0 }' "$work/counts")
holding=$(awk '$2 > 0' "$work/counts" | grep -c .)

failures=0
expected="$work/expected"
: > "$expected"

# Checks the last command's exit code, and the stream it is shown with against the lines
# shown after it. Prints nothing when they agree; else the first shown line that the output
# does not bear out (or the output line past the last shown one), with the output around that
# place, and what the other stream held.
compare() {
    awk -v stream="$shown" '
        function pattern(s) { gsub(/[][\\^$.|?*+(){}]/, "\\\\&", s); gsub(/\\\.\\\.\\\./, ".*", s); return "^" s "$" }
        BEGIN { n = 0; m = 0; on = stream == "both" ? "on stdout and stderr" : "on " stream }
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
                printf "  %s: after \"%s\" the text shows no more lines, but the command printed more %s:\n", where[n - 1], shown[n - 1], on
            } else {
                if (far == 0) at = 0
                printf "  %s: the text shows \"%s\"; the command printed", where[far], shown[far]
                if (m == 0) { print " nothing " on; exit }
                printf " %s (from its line %d):\n", on, at + 1
            }
            for (j = at; j < m && j < at + 12; j++) printf "    %s\n", out[j]
            if (j < m) printf "    ... (%d lines more)\n", m - j
        }
    ' "$expected" "$work/shown"
}

check() {
    [ -n "${command:-}" ] || return 0

    differences=$(compare)

    if [ "$status" -ne 0 ] || [ -n "$differences" ]; then
        failures=$((failures + 1))
        printf 'FAILED: %s: %s\n' "$place" "$command"
        [ "$status" -ne 0 ] && echo "  exit code $status"
        [ -n "$differences" ] && printf '%s\n' "$differences"
        if [ -s "$work/other" ]; then
            other=stderr
            [ "$shown" = stderr ] && other=stdout
            echo "  on $other, which the block does not show (its marker says what it shows), it printed:"
            head -5 "$work/other" | sed 's/^/    /'
        fi
    fi

    : > "$expected"
}

while IFS= read -r line; do
    case "$line" in
    "CMD "*)
        check
        rest=${line#CMD }
        place=${rest%% *}
        rest=${rest#* }
        shown=${rest%% *}
        command=${rest#* }
        : > "$work/other"
        case "$shown" in
        stdout) (cd "$work/run" && HOME="$work/run/home" sh -c "$command") > "$work/shown" 2> "$work/other" ;;
        stderr) (cd "$work/run" && HOME="$work/run/home" sh -c "$command") > "$work/other" 2> "$work/shown" ;;
        *) (cd "$work/run" && HOME="$work/run/home" sh -c "$command") > "$work/shown" 2>&1 ;;
        esac
        status=$?
        ;;
    "OUT "*)
        printf '%s\n' "${line#OUT }" >> "$expected"
        ;;
    esac
done < "$work/examples"
check

faults=$failures
if [ -s "$work/unreadable" ]; then
    echo "markers and blocks the check cannot read:"
    sed 's/^/  /' "$work/unreadable"
    faults=$((faults + $(grep -c . "$work/unreadable")))
fi
if [ -s "$work/lost" ]; then
    echo "pages whose checked examples are not there:"
    cat "$work/lost"
    faults=$((faults + $(grep -c . "$work/lost")))
fi
if [ -s "$work/broken" ]; then
    echo "links, anchors and pictures that do not resolve:"
    cat "$work/broken"
    faults=$((faults + $(grep -c . "$work/broken")))
fi

if [ "$faults" -ne 0 ]; then
    [ "$failures" -eq 1 ] && echo "1 example differs from the text"
    [ "$failures" -gt 1 ] && echo "$failures examples differ from the text"
    echo "$faults faults"
    exit 1
fi

if [ "$examples" -eq 0 ]; then
    echo "no checked example found"
    exit 1
fi

if [ "$holding" -eq 1 ]; then pages_text="1 page"; else pages_text="$holding pages"; fi
echo "$(examples_text "$examples") on $pages_text, as listed"
echo "every checked example works as written"
echo "every link, anchor and picture resolves ($links)"
