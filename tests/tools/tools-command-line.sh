#!/bin/sh
# The command lines of the font tools, the icon converter, the file fuzzer and the benchmarks,
# case by case: --help prints the usage on stdout (exit code 0, nothing on stderr), and a wrong
# option, value or argument is one line on stderr naming it and what it takes (exit code 2,
# nothing on stdout: the fuzzer writes no file, the benchmarks run none). "-h" as an option's
# value is that value, not a call for help.
#   sh tools-command-line.sh font-merger|font-sfnt|icon-converter|file-fuzzer|bench TOOL
. "$(dirname "$0")/command-line-cases.sh"
tool=$2
scratch=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

case "$1" in
font-merger)
    helps 'usage: qm_font_merger <out.woff> <first subset> <more subsets...>' '' --help
    helps 'usage: qm_font_merger <out.woff> <first subset> <more subsets...>' '' out.woff --help
    refuses 'qm_font_merger: needs the output file and at least one subset to join (--help shows the usage)'
    refuses 'qm_font_merger: needs at least one subset to join after the output file "out.woff" (--help shows the usage)' out.woff
    refuses 'qm_font_merger: the output file takes a name ending in .woff, not "out.ttf"' out.ttf a.woff
    refuses 'qm_font_merger: unknown option --out; it takes file names only (--help shows the usage)' --out out.woff a.woff
    ;;
font-sfnt)
    helps 'usage: qm_font_sfnt <in.woff> <out.ttf>' '' in.woff -h
    refuses 'qm_font_sfnt: needs a file to write after the font file "in.woff" (--help shows the usage)' in.woff
    refuses 'qm_font_sfnt: takes a font file to read and a file to write, not also "more.ttf" (--help shows the usage)' \
        in.woff out.ttf more.ttf
    ;;
icon-converter)
    refuses 'qm_icon_converter: --extract-glyphs needs the font'"'"'s SVG file and the source root (--help shows the usage)' \
        --extract-glyphs font.svg
    refuses 'qm_icon_converter: unknown option --extract-glyphs; it takes the source root, or --extract-glyphs first (--help shows the usage)' \
        . --extract-glyphs font.svg
    ;;
file-fuzzer)
    helps 'usage: qm_file_fuzzer [options]' '--kinds A,B,...' --help
    helps 'usage: qm_file_fuzzer [options]' '--load KIND FILE' --files 0 --help
    prints 'settings      .ini' --list-kinds
    refuses 'qm_file_fuzzer: --files takes a whole number from 1 to 999999999, not "0"' --files 0
    refuses 'qm_file_fuzzer: --jobs takes a whole number from 1 to 64, not "65"' --jobs 65
    refuses 'qm_file_fuzzer: --timeout takes seconds, a whole number from 1 to 999999999, not "5x"' --timeout 5x
    refuses 'qm_file_fuzzer: --seed takes a whole number of up to 18 digits, not "-1"' --seed -1
    refuses 'qm_file_fuzzer: --kinds takes kinds that --list-kinds names, separated by commas, not "stat"' --kinds settings,stat
    refuses 'qm_file_fuzzer: --settle takes milliseconds, a whole number from 1 to 999999999, not "0"' --settle 0
    refuses 'qm_file_fuzzer: --out needs a value: a folder' --files 5 --out
    refuses 'qm_file_fuzzer: unknown option --file; --help lists every option' --file 5
    refuses 'qm_file_fuzzer: unknown argument "5"; --help lists every option' --write-only 5
    refuses 'qm_file_fuzzer: --load takes a kind that --list-kinds names, then a file, not "stat"' --load stat x.state
    refuses 'qm_file_fuzzer: --load needs a kind that --list-kinds names and a file' --load state
    refuses 'qm_file_fuzzer: unknown option --jobs with --load, which takes --seeds DIR, --keep-saves and --settle MS; --help lists every option' \
        --load state x.state --jobs 2
    refuses 'qm_file_fuzzer: --jobs takes a whole number from 1 to 64, not "65"' --out -h --jobs 65
    [ -e fuzz-out ] && { failures=$((failures + 1)); echo "FAILED: a refused command line wrote fuzz-out"; }
    ;;
bench)
    helps 'usage: qm_bench [--benchmark_filter=REGEX] [more --benchmark_... options]' '--benchmark_list_tests' --help
    refuses "qm_bench: unknown option --benchmark_filer=Processor; it takes the benchmark library's --benchmark_... options, such as --benchmark_filter=REGEX to choose benchmarks (--help lists them)" \
        --benchmark_filer=Processor
    refuses "qm_bench: unknown argument \"Processor\"; it takes the benchmark library's --benchmark_... options, such as --benchmark_filter=REGEX to choose benchmarks (--help lists them)" \
        --benchmark_list_tests Processor
    refuses 'qm_bench: The value of flag --benchmark_repetitions is expected to be a 32-bit integer, but actually has value "many".' \
        --benchmark_repetitions=many
    # Values the library would answer with its usage and exit code 0.
    refuses 'qm_bench: --benchmark_time_unit takes ns, us, ms or s, not "parsec"' --benchmark_time_unit=parsec
    refuses 'qm_bench: --benchmark_out_format takes console, json or csv, not ""' --benchmark_out_format=
    ;;
*)
    echo "usage: sh tools-command-line.sh font-merger|font-sfnt|icon-converter|file-fuzzer|bench TOOL" >&2
    exit 2
    ;;
esac

finish
