#!/bin/sh
# The headless host's command line, case by case: a bad option or value is named with what it
# takes (exit code 2, on stderr), --help goes to stdout (exit code 0), and a state file the
# bench cannot read fails (exit code 1) before anything is timed.
#   sh host-command-line.sh HOST BUNDLE SOURCE_DIR
host=$1
bundle=$2
source=$3
cases=0
failures=0

# check STREAM CODE TEXT ARGS...: the host run with ARGS ends with CODE and prints TEXT (a
# fixed string) on STREAM (out or err).
check() {
    stream=$1 code=$2 text=$3
    shift 3
    cases=$((cases + 1))

    if [ "$stream" = out ]; then
        got=$("$host" "$@" 2>/dev/null)
    else
        got=$("$host" "$@" 2>&1 >/dev/null)
    fi
    rc=$?

    if [ "$rc" != "$code" ] || ! printf '%s\n' "$got" | grep -qF -- "$text"; then
        failures=$((failures + 1))
        echo "FAILED: $* -> exit code $rc, $stream:"
        printf '%s\n' "$got" | head -5
        echo "  expected exit code $code and: $text"
    fi
}

check out 0 "usage: qm_headless_host <bundle.vst3> [options]" --help
check out 0 "--default-state FILE" "$bundle" --bars 0 --help

check err 2 '--bars takes a whole number from 1 to 10000, not "0"' "$bundle" --bars 0
check err 2 '--bars takes a whole number from 1 to 10000, not "2x"' "$bundle" --bars 2x
check err 2 '--bpm takes a number from 1 to 999, not "fast"' "$bundle" --bpm fast
check err 2 '--rate takes a number from 8000 to 768000, not "inf"' "$bundle" --rate inf
check err 2 '--block needs N: a whole number from 1 to 65536' "$bundle" --block
check err 2 '--size takes two whole numbers from 100 to 16384, as WxH, not "99x200"' "$bundle" --window x.png --size 99x200
check err 2 '--click takes two whole numbers from 0 to 16384, as X,Y, not "1,"' "$bundle" --window x.png --click 1,
check err 2 '--runs takes a whole number from 1 to 1000, not "0"' "$bundle" --bench --runs 0
check err 2 'unknown option --bar' "$bundle" --bar 3
check err 2 '--bars given twice' "$bundle" --bars 1 --bars 2
check err 2 'one bundle only: "a.vst3" and "b.vst3" given' a.vst3 b.vst3
check err 2 'no bundle given' --bars 2
check err 2 '--bars applies to playing, not to --bench' "$bundle" --bench --bars 2
check err 2 '--block applies to playing, --bench, --bench-editor, not to --window' "$bundle" --window x.png --block 64
check err 2 '--text applies to --param, not to playing' "$bundle" --text x
# "-h" as a text typed into a parameter is that text, not a call for help.
check err 2 '--text applies to --param, not to playing' "$bundle" --text -h
check err 2 '--bench and --window are modes of their own: give one' "$bundle" --bench --window x.png

check err 1 "no state file at $source/no-such.state" "$bundle" --bench --full-state "$source/no-such.state"
check err 1 "not a plug-in state: $source/README.md" "$bundle" --bench --default-state "$source/README.md"

if [ "$failures" -ne 0 ]; then
    echo "$failures of $cases cases failed"
    exit 1
fi

echo "all $cases cases as expected"
