# What every script of the project does with its command line before anything else, as the
# tools do with theirs (tools/QmToolCommandLine.h): -h or --help prints the usage on stdout
# (exit code 0); a command line the script cannot take is said in one line on stderr that
# starts with the script's name, and the script ends with exit code 2 having run nothing.
# A script sets $usage (its first line "usage: sh PATH ..."), and $valued_options when some
# of its options take a value, then sources this file and calls answer_help "$@" first:
#     usage="usage: sh $0 [damaged]"
#     . "$(dirname "$0")/lib/command-line.sh"
#     answer_help "$@"
script_name=$(basename "$0")

# Prints the usage and ends the script when an argument asks for it (the value of an option in
# $valued_options excepted).
answer_help() {
    value_next=no
    for arg in "$@"; do
        if [ "$value_next" = yes ]; then
            value_next=no
            continue
        fi
        case "$arg" in
        -h | --help)
            printf '%s\n' "$usage"
            exit 0
            ;;
        esac
        case " ${valued_options:-} " in
        *" $arg "*) value_next=yes ;;
        esac
    done
}

# refuse WHAT: says what is wrong and where to look, exit code 2.
refuse() {
    echo "$script_name: $1 (--help shows the usage)" >&2
    exit 2
}

# refuse_argument ARG WHAT: ARG named as an unknown option when it starts with "-", else as an
# argument the script does not take; WHAT says what it takes.
refuse_argument() {
    case "$1" in
    -*) refuse "unknown option $1; $2" ;;
    *) refuse "unknown argument \"$1\"; $2" ;;
    esac
}

# For a script that takes no arguments: refuses the first one given.
takes_no_arguments() {
    [ $# -eq 0 ] || refuse_argument "$1" "it takes no arguments"
}

# whole_number TEXT: whether TEXT is a whole number from 1 up, written without leading zeros.
whole_number() {
    case "$1" in
    '' | *[!0-9]* | 0*) return 1 ;;
    esac
}
