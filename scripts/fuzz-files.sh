#!/bin/sh
# The file fuzzer (docs/tools.md): damages valid files of every kind the plug-in reads,
# loads them through the plug-in's own loaders in watched child processes and prints what
# happened. Arguments go to the fuzzer, for example:
#   sh scripts/fuzz-files.sh --files 20000 --seed 7 --out /tmp/fuzz
# Paths in the arguments (and the default output folder, fuzz-out) are taken from where the
# command was started; only the build runs in the checkout.
set -eu
usage="usage: sh $0 [options]
  builds build/tools/qm_file_fuzzer and runs it with these options, which are its own (such as
  --files N --seed S --out DIR --jobs N --kinds A,B): qm_file_fuzzer --help lists them, and
  docs/tools.md says what it does. Paths are taken from where the command was started."
# The fuzzer's options that take a value ("-h" there is that value, as the fuzzer reads it).
valued_options="--files --seed --out --jobs --batch --timeout --kinds --keep --settle --seeds --load"
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"
checkout=$(cd "$(dirname "$0")/.." && pwd)
fuzzer="$checkout/build/tools/qm_file_fuzzer"

# The options are the fuzzer's, so the fuzzer judges them: the build before it says nothing
# unless it fails, and a wrong option is the fuzzer's one line on stderr.
[ -x "$fuzzer" ] || echo "$script_name: building build/tools/qm_file_fuzzer first" >&2
log=$(mktemp)
if ! (
    cd "$checkout"
    [ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build --target qm_file_fuzzer
) > "$log" 2>&1; then
    tail -n 30 "$log" >&2
    rm -f "$log"
    echo "$script_name: the fuzzer could not be built (above: the build's last lines)" >&2
    exit 1
fi
rm -f "$log"
exec "$fuzzer" "$@"
