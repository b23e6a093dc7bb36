#!/bin/sh
# Runs the plug-in validator on the built bundle at its strictest (GUI tests aside) and
# passes when nothing fails but what the plug-in does on purpose: after the start-up phase a
# state load keeps the instance's MIDI channel ("Midi CH"), record length ("Record Leng")
# and trigger lock ("Midi Trig Lock"), and, while that lock is on (the validator's random
# values may switch it on), the trigger setup; so those read back "not restored" and the
# state returned after the restore differs from the one set.
# Usage: validate-bundle.sh <source folder> <bundle.vst3>. The validator is $QM_PLUGINVAL, or
# ../shared/tools/pluginval/pluginval beside the checkout (or beside the folder of a work
# tree); without one the test is skipped (exit 77).
set -u
source=$1
# The validator takes the bundle's plain path only (it crashes on "..").
bundle=$(cd "$2" && pwd -P) || exit 1

. "$(dirname "$0")/find-shared-tool.sh"
find_shared_tool "${QM_PLUGINVAL:-}" pluginval/pluginval "plug-in validator"
validator=$tool

# A fixed seed repeats the same random values on every run. With a display the validator
# waits for its own window; the tests it runs here need none.
HOME="$work" env -u DISPLAY "$validator" --strictness-level 10 --skip-gui-tests --validate-in-process \
    --timeout-ms 600000 --random-seed 0x51d5 "$bundle" > "$work/log" 2>&1
status=$?
cat "$work/log"

if ! grep -q "Completed tests in pluginval / Fuzz parameters" "$work/log"; then
    echo "the validator did not run to its end (exit code $status)"
    exit 1
fi

failures=$(grep '^!!! Test' "$work/log" \
    | grep -v -E ': (Midi CH|Record Leng|Midi Trig Lock|Midi Trigger On/Off|Midi Trigger Mode|Midi Trig Note Global/Local|Midi Trig Local Note) not restored on setStateInformation' \
    | grep -v -F 'Returned state differs from that set by host')

if [ -n "$failures" ]; then
    echo "unexpected validator failures:"
    echo "$failures"
    exit 1
fi

echo "validator: no failures beyond the settings a state load keeps"
