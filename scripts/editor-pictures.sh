#!/bin/sh
# The editor's pictures in the README (docs/editor-*.png), drawn by the picture tool of this
# build. With a folder argument it draws the whole-editor review set there instead: every
# colour mode at 1x and the default mode at 0.5x, 2x and 4x.
set -eu
cd "$(dirname "$0")/.."

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target qm_picture_tool
tool=build/tools/qm_picture_tool

if [ $# -gt 0 ]; then
    "$tool" --out "$1/editor-{colour}.png" --colour all --steps demo
    "$tool" --out "$1/editor-Default-{size}.png" --size 50,200,400 --steps demo
    exit 0
fi

"$tool" --out docs/editor-default.png --steps demo
"$tool" --out docs/editor-grey.png --colour Grey --steps demo
"$tool" --out docs/editor-rack.png --panel rack --rack ten --colour DarkBlue
