#!/bin/sh
# The file fuzzer (docs/tools.md): damages valid files of every kind the plug-in reads,
# loads them through the plug-in's own loaders in watched child processes and prints what
# happened. Arguments go to the fuzzer, for example:
#   sh scripts/fuzz-files.sh --files 20000 --seed 7 --out /tmp/fuzz
# Paths in the arguments (and the default output folder, fuzz-out) are taken from where the
# command was started; only the build runs in the checkout.
set -eu
checkout=$(cd "$(dirname "$0")/.." && pwd)

(
    cd "$checkout"
    [ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build --target qm_file_fuzzer
)
exec "$checkout/build/tools/qm_file_fuzzer" "$@"
