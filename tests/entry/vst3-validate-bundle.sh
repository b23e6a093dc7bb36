#!/bin/sh
# Runs the VST 3 SDK's own conformance validator on the built bundle, as a host maker would:
# once with its default test set, or with its extensive one when "-e" is given. Any "ERROR:"
# line or a non-zero exit fails; the failing tests are printed at the end.
# Usage: vst3-validate-bundle.sh <source folder> <bundle.vst3> [-e]. The validator is
# $QM_VST3_VALIDATOR, or ../shared/tools/vst3-validator/validator beside the checkout (or
# beside the folder of a work tree); without one the test is skipped (exit 77).
set -u
source=$1
bundle=$(cd "$2" && pwd -P) || exit 1
shift 2

. "$(dirname "$0")/find-shared-tool.sh"
find_shared_tool "${QM_VST3_VALIDATOR:-}" vst3-validator/validator "VST3 validator"
validator=$tool

HOME="$work" env -u DISPLAY "$validator" "$@" "$bundle" > "$work/log" 2>&1
status=$?
cat "$work/log"

if ! grep -q "Result: .* tests passed" "$work/log"; then
    echo "the validator did not run to its end (exit code $status)"
    exit 1
fi

errors=$(grep 'ERROR:' "$work/log")

if [ -n "$errors" ] || [ "$status" -ne 0 ]; then
    echo "failing tests (exit code $status):"
    # Each test's name stands on the line that starts it; keep those whose lines hold an error.
    awk '/^\[/ && !/^\[(Succeeded|Failed)\]/ { test = $0 }
         /ERROR:/ { if (test != shown) print test; shown = test; print "    " $0 }' "$work/log"
    exit 1
fi

echo "VST3 validator: every test passed"
