#!/bin/sh
# Tests: packages (with the fonts the tests draw other scripts in), build of every target
# (plug-in, tools, tests, benchmarks), then CTest.
set -eu
usage="usage: sh $0
  installs the missing packages and test fonts, builds every target and runs every test
  through CTest under a virtual display"
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"
takes_no_arguments "$@"
cd "$(dirname "$0")/.."

sh scripts/ensure-packages.sh --test-fonts

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

# Tests that open a window run under a virtual display: true colour, and no server reset
# when the last client leaves (a test connecting during a reset would lose its connection).
cd build
xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" ctest --output-on-failure -j"$(nproc)"
