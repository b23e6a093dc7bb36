#!/bin/sh
# The editor's pictures in the README (docs/editor-*.png), drawn by the picture tool of this
# build. With a folder argument it draws the whole-editor review set there instead: every
# colour mode at 1x and the default mode at 0.5x, 2x and 4x; a relative folder is taken from
# where the command was started.
set -eu
usage="usage: sh $0 [FOLDER]
  draws the README's editor pictures (docs/editor-*.png) again with this build's picture tool;
  with FOLDER, the whole-editor review set there instead: every colour mode at 1x and the
  Default mode at 0.5x, 2x and 4x"
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"
case "${1:-}" in -*) refuse_argument "$1" "it takes a folder at most" ;; esac
[ $# -le 1 ] || refuse "takes a folder at most, not also \"$2\""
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
