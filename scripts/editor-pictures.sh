#!/bin/sh
# The editor's pictures in the README (docs/editor-*.png), drawn by the picture tool of this
# build. With a folder argument it draws the whole-editor review set there instead: every
# colour mode at 1x and the default mode at 0.5x, 2x and 4x; a relative folder is taken from
# where the command was started.
set -eu
case "${1:-}" in
    '' | /*) folder=${1:-} ;;
    *) folder=$(pwd)/$1 ;;
esac
cd "$(dirname "$0")/.."

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target qm_picture_tool
tool=build/tools/qm_picture_tool

if [ -n "$folder" ]; then
    "$tool" --out "$folder/editor-{colour}.png" --colour all --steps demo --recorder full
    "$tool" --out "$folder/editor-Default-{size}.png" --size 50,200,400 --steps demo --recorder full
    exit 0
fi

"$tool" --out docs/editor-default.png --steps demo --recorder full
"$tool" --out docs/editor-grey.png --colour Grey --steps demo --recorder full
# Every effect of the rack at once, in rows (the rack's view shows about four at a time).
"$tool" --out docs/editor-rack.png --panel rackrows --rack ten --colour DarkBlue
