#!/bin/sh
# Set-up and main job: packages, Release build, install into ~/.vst3, then play 4 bars
# at 120 BPM in the headless host.
set -eu
usage="usage: sh $0
  installs the missing packages, builds the Release plug-in, installs it into ~/.vst3/ and
  plays it for 4 bars at 120 BPM in the headless host"
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"
takes_no_arguments "$@"
cd "$(dirname "$0")/.."

sh scripts/ensure-packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target QMPelorin2_VST3 qm_headless_host -j"$(nproc)"

bundle="build/QMPelorin2_artefacts/Release/VST3/QM-Pelorin2.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/QM-Pelorin2.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/QM-Pelorin2.vst3"

./build/tools/qm_headless_host "$HOME/.vst3/QM-Pelorin2.vst3" --bars 4 --bpm 120 --rate 48000
