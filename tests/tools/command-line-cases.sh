# Cases of a tool's command line, sourced by the *command-line.sh tests: each runs the tool in
# "$tool" and checks its exit code and both streams; finish prints the verdict and exits.
cases=0
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# Runs the tool with the arguments, its streams into "$out" and "$err", its exit code in rc.
run() {
    cases=$((cases + 1))
    "$tool" "$@" > "$out" 2> "$err"
    rc=$?
}

failed() {
    failures=$((failures + 1))
    echo "FAILED: $(basename "$tool") $1 -> exit code $rc, $(wc -l < "$out") lines on stdout, $(wc -l < "$err") on stderr:"
    head -3 "$out" | sed 's/^/  out: /'
    head -3 "$err" | sed 's/^/  err: /'
    echo "  expected $2"
}

# refuses LINE ARGS...: the tool run with ARGS exits with 2, prints nothing on stdout and
# exactly LINE on stderr.
refuses() {
    line=$1
    shift
    run "$@"

    if [ "$rc" != 2 ] || [ -s "$out" ] || [ "$(cat "$err")" != "$line" ]; then
        failed "$*" "exit code 2, nothing on stdout and: $line"
    fi
}

# helps FIRST_LINE [TEXT] ARGS...: the tool run with ARGS (--help among them) exits with 0,
# prints nothing on stderr, and its stdout starts with FIRST_LINE and holds TEXT (a fixed
# string; empty for none).
helps() {
    first=$1 text=$2
    shift 2
    run "$@"

    if [ "$rc" != 0 ] || [ -s "$err" ] || [ "$(head -1 "$out")" != "$first" ] || ! grep -qF -- "$text" "$out"; then
        failed "$*" "exit code 0, nothing on stderr, and on stdout \"$first\" first${text:+ and \"$text\"}"
    fi
}

# prints TEXT ARGS...: the tool run with ARGS exits with 0, prints nothing on stderr and a line
# holding TEXT (a fixed string) on stdout.
prints() {
    text=$1
    shift
    run "$@"

    if [ "$rc" != 0 ] || [ -s "$err" ] || ! grep -qF -- "$text" "$out"; then
        failed "$*" "exit code 0, nothing on stderr and on stdout: $text"
    fi
}

# The table's cases (answers and refuses_as below): each runs COMMAND with its arguments in an
# empty folder of its own, with HOME in another, and with stand-ins on PATH for the commands a
# script would build, test, install or fetch with, each of which notes that it was started.
# Besides what the tool printed, where, and its exit code, a case checks that both folders stay
# empty and that no stand-in was started: nothing ran. Each fault is said on its own, with the
# tool and the case. table_begin FOLDER makes the stand-ins in FOLDER, an empty folder that the
# caller removes.
table_begin() {
    table_work=$1
    mkdir "$table_work/stand-ins"
    for stand_in in cmake ctest ninja make apt-get sudo npm xvfb-run; do
        printf '#!/bin/sh\necho "%s $*" >> "%s/started"\nexit 1\n' "$stand_in" "$table_work" > "$table_work/stand-ins/$stand_in"
        chmod +x "$table_work/stand-ins/$stand_in"
    done
}

# table_run COMMAND ARGS...: runs it as above; its streams into "$out" and "$err", its exit
# code in rc, and what it wrote or started in "$table_work/left".
table_run() {
    cases=$((cases + 1))
    rm -rf "$table_work/cwd" "$table_work/home" "$table_work/started"
    mkdir "$table_work/cwd" "$table_work/home"
    (cd "$table_work/cwd" && HOME="$table_work/home" PATH="$table_work/stand-ins:$PATH" "$@") > "$out" 2> "$err" < /dev/null
    rc=$?
    {
        (cd "$table_work/cwd" && find . -mindepth 1 -maxdepth 2 | sed 's|^\./|wrote |')
        (cd "$table_work/home" && find . -mindepth 1 -maxdepth 2 | sed 's|^\./|wrote ~/|')
        [ -f "$table_work/started" ] && sed 's/^/started /' "$table_work/started"
    } > "$table_work/left"
}

lines() {
    grep -c '' "$1"
}

# "N lines", "1 line": the lines of a file, counted.
counted_lines() {
    n=$(lines "$1")
    [ "$n" = 1 ] && echo "1 line" || echo "$n lines"
}

# table_faults NAME CASE: says each fault that "$table_work/faults" holds, with what the tool
# printed.
table_faults() {
    if [ -s "$table_work/faults" ]; then
        failures=$((failures + 1))
        echo "FAILED: $1, $2: $(paste -sd';' "$table_work/faults" | sed 's/;/; /g')"
        head -3 "$out" | sed 's/^/  out: /'
        head -3 "$err" | sed 's/^/  err: /'
    fi
}

# answers NAME COMMAND...: COMMAND --help and COMMAND -h print the same usage on stdout, whose
# first line starts with "usage: " and names NAME, nothing on stderr, exit code 0.
answers() {
    name=$1
    shift
    table_run "$@" --help
    cp "$out" "$table_work/help"
    for asked in --help -h; do
        [ "$asked" = -h ] && table_run "$@" -h
        : > "$table_work/faults"
        [ "$rc" = 0 ] || echo "exit code $rc, not 0" >> "$table_work/faults"
        [ -s "$out" ] || echo "no usage on stdout" >> "$table_work/faults"
        [ -s "$err" ] && echo "$(counted_lines "$err") on stderr, where the usage prints none" >> "$table_work/faults"
        case "$(head -1 "$out")" in
        "usage: "*"$name"*) ;;
        *) [ -s "$out" ] && echo "its first line on stdout is no \"usage: ...$name...\"" >> "$table_work/faults" ;;
        esac
        [ "$asked" = -h ] && ! cmp -s "$out" "$table_work/help" && echo "it prints otherwise than --help" >> "$table_work/faults"
        cat "$table_work/left" >> "$table_work/faults"
        table_faults "$name" "$asked"
    done
}

# refuses_as NAME CASE WORDS COMMAND...: exit code 2, nothing on stdout, one or two lines on
# stderr, the first starting with "NAME: ", holding each of the words in WORDS (separated by
# "|") among them.
refuses_as() {
    name=$1 label=$2 words=$3
    shift 3
    table_run "$@"
    : > "$table_work/faults"
    [ "$rc" = 2 ] || echo "exit code $rc, not 2" >> "$table_work/faults"
    [ -s "$out" ] && echo "$(counted_lines "$out") on stdout, where a refusal prints none" >> "$table_work/faults"
    case "$(lines "$err")" in
    1 | 2) ;;
    *) echo "$(counted_lines "$err") on stderr, not one or two" >> "$table_work/faults" ;;
    esac
    case "$(head -1 "$err")" in
    "$name: "*) ;;
    *) [ -s "$err" ] && echo "its first line on stderr does not start with \"$name: \"" >> "$table_work/faults" ;;
    esac
    printf '%s\n' "$words" | tr '|' '\n' | while read -r word; do
        [ -z "$word" ] || grep -qF -- "$word" "$err" || echo "it does not name \"$word\"" >> "$table_work/faults"
    done
    cat "$table_work/left" >> "$table_work/faults"
    table_faults "$name" "$label"
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures of $cases cases failed"
        exit 1
    fi

    echo "all $cases cases as expected"
    exit 0
}
