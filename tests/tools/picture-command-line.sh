#!/bin/sh
# The picture tool's command line, case by case: a bad option or value is named in one line on
# stderr with what the option takes (exit code 2, nothing on stdout, no usage after it), --help
# goes to stdout (exit code 0), and the texts --texts lists print in UTF-8.
#   sh picture-command-line.sh TOOL
. "$(dirname "$0")/command-line-cases.sh"
tool=$1
scratch=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$scratch"' EXIT

refuses 'qm_picture_tool: --size takes a percentage from 40 to 800 or a width in pixels from w456 to w9120, not "30"' \
    --out x.png --size 30
refuses 'qm_picture_tool: --size takes a percentage from 40 to 800 or a width in pixels from w456 to w9120, not "w9121"' \
    --out x.png --size 100,w9121
refuses 'qm_picture_tool: --colour takes a colour mode'"'"'s name (Red, Default, Blue, Grey, Black, DarkYellow, Green, Purple, DarkRed, DarkBlue, DarkGreen, Brown) or its index from 0 to 11, not "12"' \
    --out x.png --colour 12
refuses 'qm_picture_tool: --notice-copies takes a whole number from 0 to 99, not "100"' --out x.png --notice-copies 100
refuses 'qm_picture_tool: --stepwindow takes off or a step from 1 to 16, not "0"' --out x.png --stepwindow 0
refuses 'qm_picture_tool: --rack takes default, ten, empty or scales, not "eleven"' --out x.png --rack eleven
refuses 'qm_picture_tool: --bottom needs a value: shown or hidden' --out x.png --bottom
refuses 'qm_picture_tool: --texts takes all or faults, not "some"' --out x.png --texts some
refuses 'qm_picture_tool: unknown option --colours; --help lists every option' --out x.png --colours all
refuses 'qm_picture_tool: --out takes a path ending in .png, not "x.jpg"' --out x.jpg
# "-h" as a preset's name is that name, not a call for help.
refuses 'qm_picture_tool: --out takes a path ending in .png, not "x.jpg"' --preset-name -h --out x.jpg
refuses 'qm_picture_tool: --texts measures the texts in the editor'"'"'s window; --panel rackrows is drawn apart from it' \
    --out x.png --panel rackrows --texts all

helps 'usage: qm_picture_tool --out PATH.png [options]' '--preset-folder' --help

# The texts it measures print as they are written, in UTF-8: shaped ones (Hebrew) in the order
# typed, and those of the stand-in face (Chinese) and the embedded one (the euro sign).
prints 'text "€ 2 שלום 日本" of QmPelorin2_MenuPanel > juce::TextButton' \
    --out "$scratch/texts.png" --panel menubar --preset-name '€ 2 שלום 日本' --texts all

finish
