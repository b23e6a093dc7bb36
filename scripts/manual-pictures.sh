#!/bin/sh
# The manual's pictures (docs/manual/*.png), drawn at 1x by the picture tool of this build.
# Run it again whenever the editor's look changes; the build copies the manual, pictures
# included, into the plug-in bundle.
set -eu
usage="usage: sh $0
  draws the manual's pictures (docs/manual/*.png) again at 1x with this build's picture tool"
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"
takes_no_arguments "$@"
cd "$(dirname "$0")/.."

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target qm_picture_tool
tool=build/tools/qm_picture_tool
out=docs/manual

draw() {
    name=$1
    shift
    "$tool" --out "$out/$name" "$@" >/dev/null
    echo "drew $out/$name"
}

# The whole editor, its menu bar, and a light colour mode.
draw editor.png --steps demo --recorder full
draw menubar.png --panel menubar
draw editor-green.png --colour Green --steps demo --recorder full

# The sequencer section in each of the six modes.
draw mode-acid.png --panel frame --seqmode Acid --steps demo
draw mode-dark.png --panel frame --seqmode Dark --steps demo
draw mode-m5816.png --panel frame --seqmode M5816 --steps demo
draw mode-step16.png --panel frame --seqmode Step16 --steps demo
draw mode-hexa.png --panel frame --seqmode Hexa --steps demo
draw mode-euclid.png --panel frame --seqmode Euclid --steps demo

# The four bottom pages and the note map window.
draw page-mod.png --panel modstrip --page Mod
draw page-snap.png --panel snap --page Snap --chain on
draw page-trig.png --panel trigpage --page Trig
draw page-map.png --panel mappage --page Map
draw map-window.png --panel mapwindow --page Map

# The effect rack and each effect.
draw rack.png --panel rack --recorder full
draw fx-octave.png --panel octave --rack ten
draw fx-transpose.png --panel transpose --rack ten
draw fx-harmonizer.png --panel harmonizer --rack ten
draw fx-scale.png --panel scale --rack scales --fxdemo edited
draw fx-scale2.png --panel scale2 --rack scales --fxdemo edited
draw fx-velocity.png --panel velocity --rack scales --fxdemo edited
draw fx-chance.png --panel chance --rack ten
draw fx-echo.png --panel echo --rack ten
draw fx-midictrl.png --panel midictrl --rack ten
draw fx-cc.png --panel cc --rack ten

# The modulation window with each unit type.
draw mod-lfo.png --panel modwindow --modwindow 1 --modtype LFO --moddemo on
draw mod-plfo.png --panel modwindow --modwindow 1 --modtype PLFO --moddemo on
draw mod-slfo.png --panel modwindow --modwindow 1 --modtype SLFO --moddemo on
draw mod-mpe.png --panel modwindow --modwindow 1 --modtype MPE --moddemo on
draw mod-sah.png --panel modwindow --modwindow 1 --modtype 'S&H' --moddemo on

# The recorder with a finished take, and step input.
draw recorder.png --panel recorder --recorder take
draw step-input.png --panel steprec --steprec on
