#!/bin/sh
# The file fuzzer (README "File fuzzer"): damages valid files of every kind the plug-in reads,
# loads them through the plug-in's own loaders in watched child processes and prints what
# happened. Arguments go to the fuzzer, for example:
#   sh scripts/fuzz-files.sh --files 20000 --seed 7 --out /tmp/fuzz
set -eu
cd "$(dirname "$0")/.."

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target qm_file_fuzzer
exec build/tools/qm_file_fuzzer "$@"
