#!/bin/sh
# Every tool the project builds or ships answers its command line alike (the table below, a
# row per tool): --help and -h print the same usage on stdout (exit code 0); run without what
# it needs, with a wrong option, or with a wrong value or stray argument, it says so in one or
# two lines on stderr that start with its name and name what was wrong (and, where a value is
# not to blame, that --help shows the usage), exit code 2, and runs nothing (command-line-cases.sh:
# nothing written, no build, test or install started). The scripts run as copies in a scratch
# checkout, so that one that did not refuse would find nothing of this checkout's to work on.
#   sh every-tool-command-line.sh SOURCE_DIR BUNDLE HOST PICTURE_TOOL ICON_CONVERTER FONT_MERGER FONT_SFNT FILE_FUZZER [BENCH]
. "$(dirname "$0")/command-line-cases.sh"
if [ $# -lt 8 ]; then
    echo "usage: sh every-tool-command-line.sh SOURCE_DIR BUNDLE HOST PICTURE_TOOL ICON_CONVERTER FONT_MERGER FONT_SFNT FILE_FUZZER [BENCH]" >&2
    exit 2
fi
source=$1 bundle=$2 host=$3 picture=$4 icons=$5 merger=$6 sfnt=$7 fuzzer=$8 bench=${9:-}
work=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$work"' EXIT
table_begin "$work"

mkdir -p "$work/checkout/tools" "$work/folder"
cp -R "$source/scripts" "$work/checkout/"
cp "$source/tools/settings-on-a-full-disk.sh" "$work/checkout/tools/"
scripts="$work/checkout/scripts"
folder="$work/folder"

# Columns: the tool's name; how it is run; without arguments: what the refusal names, or "-"
# where no argument is needed and the tool would run; a wrong option's arguments (the option is
# --no-such-option); a wrong value's or stray argument's arguments, and what the refusal names
# ("|" between several). "-": the tool has no such case. Arguments are shell words, with
# $bundle and $folder existing paths.
# qm_file_fuzzer and qm_bench need no argument; fuzz-files.sh passes its options to the fuzzer,
# which it builds first, so the fuzzer's own row holds them.
table='
qm_headless_host           | "$host"                                      | bundle       | "$bundle" --no-such-option   | "$bundle" --bars 20000      | --bars|"20000"
qm_picture_tool            | "$picture"                                   | --out        | --out x.png --no-such-option | --out x.png --size 30       | --size|"30"
qm_icon_converter          | "$icons"                                     | source root  | --no-such-option             | . beside-the-root           | "beside-the-root"
qm_font_merger             | "$merger"                                    | output file  | --no-such-option             | out.ttf subset.woff         | "out.ttf"
qm_font_sfnt               | "$sfnt"                                      | font file    | --no-such-option             | in.woff out.ttf beside-them | "beside-them"
qm_file_fuzzer             | "$fuzzer"                                    | -            | --no-such-option             | --jobs 65                   | --jobs|"65"
qm_bench                   | "$bench"                                     | -            | --no-such-option             | --benchmark_format=xml      | --benchmark_format|"xml"
bench-compare.sh           | sh "$scripts/bench-compare.sh"               | BEFORE_BUILD | --no-such-option             | "$folder" "$folder" many    | ROUNDS|"many"
cold-open-compare.sh       | sh "$scripts/cold-open-compare.sh"           | baseline     | --no-such-option             | -r many "$bundle" "$bundle" | -r|"many"
editor-pictures.sh         | sh "$scripts/editor-pictures.sh"             | -            | --no-such-option             | "$folder" more              | "more"
ensure-packages.sh         | sh "$scripts/ensure-packages.sh"             | -            | --no-such-option             | test-fonts                  | "test-fonts"
fuzz-files.sh              | sh "$scripts/fuzz-files.sh"                  | -            | -                            | -                           | -
manual-pictures.sh         | sh "$scripts/manual-pictures.sh"             | -            | --no-such-option             | all                         | "all"
merge-fonts.sh             | sh "$scripts/merge-fonts.sh"                 | -            | --no-such-option             | asap                        | "asap"
redraw-reference-sheets.sh | sh "$scripts/redraw-reference-sheets.sh"     | -            | --no-such-option             | all                         | "all"
sanitize.sh                | sh "$scripts/sanitize.sh"                    | thread       | --no-such-option             | memory                      | "memory"
setup-and-play.sh          | sh "$scripts/setup-and-play.sh"              | -            | --no-such-option             | play                        | "play"
test.sh                    | sh "$scripts/test.sh"                        | -            | --no-such-option             | all                         | "all"
settings-on-a-full-disk.sh | sh "$work/checkout/tools/settings-on-a-full-disk.sh" | -    | --no-such-option             | damage                      | "damage"
'

trim() {
    printf '%s' "$1" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//'
}

printf '%s\n' "$table" | while IFS='|' read -r name command none option value named more; do
    name=$(trim "$name")
    [ -n "$name" ] || continue
    [ "$name" = qm_bench ] && [ -z "$bench" ] && continue
    command=$(trim "$command") none=$(trim "$none") option=$(trim "$option") value=$(trim "$value")
    named=$(trim "$named${more:+|$more}")

    eval "set -- $command"
    answers "$name" "$@"
    [ "$none" = - ] || refuses_as "$name" "no arguments" "$none|--help" "$@"
    [ "$option" = - ] || eval "refuses_as \"\$name\" 'a wrong option' '--no-such-option|--help' $command $option"
    [ "$value" = - ] || eval "refuses_as \"\$name\" 'a wrong value' \"\$named\" $command $value"

    echo "$cases $failures" > "$work/counts"
done

# The loop ran in a subshell of the pipe: its counts come back through a file.
read -r cases failures < "$work/counts"
finish
