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

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures of $cases cases failed"
        exit 1
    fi

    echo "all $cases cases as expected"
    exit 0
}
