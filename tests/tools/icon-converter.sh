#!/bin/sh
# The icon converter on a copy of the checkout's icon files: run again on the sets it wrote,
# it leaves every file untouched (content and time), so the build recompiles nothing; a set
# that differs is written again, and only that one. --help prints the usage (exit code 0), and
# a folder that is no checkout is refused with the file it looked for (exit code 1).
# With "committed" (the Release build) the sets the drawings give must be the committed ones,
# byte for byte: a drawing changed without its sets written again fails. With "own" (other
# builds) what it writes is taken from its own first run: a build at another optimisation (the
# sanitizers') may round the last bit of a coordinate otherwise than the one that made the
# committed sets.
#   sh icon-converter.sh CONVERTER SOURCE_DIR committed|own
converter=$1
source=$2
mode=$3
case "$mode" in
committed | own) ;;
*)
    echo "usage: sh icon-converter.sh CONVERTER SOURCE_DIR committed|own" >&2
    exit 2
    ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fault() {
    failures=$((failures + 1))
    echo "FAILED: $*"
}

mkdir -p "$work/root/gui/icons" "$work/root/assets/icons" "$work/elsewhere" "$work/written"
cp "$source"/gui/icons/QmIcon.h "$source"/gui/icons/QmVorlun4Icons.* "$source"/gui/icons/QmMod2Icons.* "$work/root/gui/icons/"
cp "$source/assets/icons/ForkAwesomeGlyphs.svg" "$work/root/assets/icons/"
sets="QmVorlun4Icons.h QmVorlun4Icons.cpp QmMod2Icons.h QmMod2Icons.cpp"

# The sets as this converter writes them: in the Release build, the committed ones.
if ! "$converter" "$work/root" > "$work/out" 2>&1; then
    fault "the converter failed on the checkout's files:"
    tail -3 "$work/out"
fi
for f in $sets; do
    if [ "$mode" = committed ]; then
        if ! cmp -s "$work/root/gui/icons/$f" "$source/gui/icons/$f"; then
            at=$(cmp "$source/gui/icons/$f" "$work/root/gui/icons/$f" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p')
            fault "gui/icons/$f is not what the drawings give (tools/icons/ changed without the sets written again by qm_icon_converter?); its first line that differs, $at:"
            echo "  committed: $(sed -n "${at}p" "$source/gui/icons/$f" | cut -c1-150)"
            echo "  drawn:     $(sed -n "${at}p" "$work/root/gui/icons/$f" | cut -c1-150)"
        fi
        cp "$source/gui/icons/$f" "$work/written/"
    else
        cp "$work/root/gui/icons/$f" "$work/written/"
    fi
done
touch -d '2001-02-03 04:05:06' "$work/root/gui/icons"/*

# Run again on what it wrote: nothing is written.
"$converter" "$work/root" > "$work/out" 2>&1 || fault "the converter failed on the sets it wrote"
for f in $sets; do
    when=$(stat -c %y "$work/root/gui/icons/$f")
    case "$when" in
    2001-02-03\ 04:05:06*) ;;
    *) fault "gui/icons/$f rewritten though nothing changed (its time is now $when)" ;;
    esac
    grep -qx "gui/icons/$f: unchanged" "$work/out" || fault "no \"gui/icons/$f: unchanged\" in its output"
done

# One set edited by hand: written again as the drawings give it, the other files untouched.
echo "// edited" >> "$work/root/gui/icons/QmMod2Icons.h"
"$converter" "$work/root" > "$work/out" 2>&1
cmp -s "$work/root/gui/icons/QmMod2Icons.h" "$work/written/QmMod2Icons.h" \
    || fault "gui/icons/QmMod2Icons.h not written back as the drawings give it"
grep -qx "gui/icons/QmMod2Icons.h: written" "$work/out" || fault "no \"gui/icons/QmMod2Icons.h: written\" in its output"
for f in QmVorlun4Icons.h QmVorlun4Icons.cpp QmMod2Icons.cpp; do
    case "$(stat -c %y "$work/root/gui/icons/$f")" in
    2001-02-03\ 04:05:06*) ;;
    *) fault "gui/icons/$f rewritten though only QmMod2Icons.h differed" ;;
    esac
done

help=$("$converter" --help 2>/dev/null)
code=$?
[ "$code" = 0 ] && printf '%s\n' "$help" | grep -q '^usage: qm_icon_converter <source root>' \
    || fault "--help: exit code $code, stdout: $(printf '%s\n' "$help" | head -1)"

message=$(cd "$work/elsewhere" && "$converter" . 2>&1 >/dev/null)
code=$?
expected="qm_icon_converter: no checkout at $work/elsewhere: $work/elsewhere/gui/icons/QmIcon.h not found"
[ "$code" = 1 ] && printf '%s\n' "$message" | grep -qF "$expected" \
    || fault "outside the checkout: exit code $code, \"$message\"; expected exit code 1 and \"$expected...\""
[ -e "$work/elsewhere/gui" ] && fault "outside the checkout it made $work/elsewhere/gui"

if [ "$failures" -ne 0 ]; then
    echo "$failures faults"
    exit 1
fi

[ "$mode" = committed ] && echo "the committed sets are what the drawings give"
echo "unchanged files left alone, a changed one written, --help and the folder check as expected"
