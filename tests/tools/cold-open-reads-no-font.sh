#!/bin/sh
# A cold editor open reads no installed font: the headless host opens the bundle's editor in a
# new process, in a real window, until it shows its paint (--bench-editor), and strace lists
# every file the process opens. The editor draws only the embedded faces, read from their data:
# neither the framework's list of every installed font file nor fontconfig is started. The
# floor plug-in, when given, draws in the framework's default font and must be seen to read
# them (the check can tell).
#   sh cold-open-reads-no-font.sh XVFB_RUN HOST BUNDLE [FLOOR_BUNDLE]
# Prints "NAME: N font files opened" per bundle, with the first few, and exits 77 without strace.
xvfb=$1
host=$2
shift 2

if ! command -v strace > /dev/null 2>&1; then
    echo "skipped: no strace"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The leak checker of an address-sanitized build cannot run under strace; the other checks can.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

for bundle in "$@"; do
    [ -d "$bundle" ] || continue
    name=$(basename "$(cd "$bundle" && pwd)")
    mkdir -p "$work/home"
    HOME="$work/home" "$xvfb" -a -s '-screen 0 1920x1200x24' \
        strace -f -qq -e trace=open,openat,openat2 -o "$work/opened" "$host" "$bundle" --bench-editor > "$work/out" 2>&1
    code=$?

    if [ $code != 0 ] || ! grep -q '^editor ' "$work/out"; then
        echo "$name: the host failed (exit code $code):"
        head -5 "$work/out"
        exit 1
    fi

    # Font folders and fontconfig's configuration, also where a look finds nothing.
    grep -oE '"(/usr/share/fonts|/usr/local/share/fonts|/etc/fonts|[^"]*/\.fonts|[^"]*/\.local/share/fonts)[^"]*"' "$work/opened" \
        | sort -u > "$work/fonts"
    echo "$name: $(wc -l < "$work/fonts") font files opened"
    head -3 "$work/fonts"
    rm -rf "$work/home"
done
