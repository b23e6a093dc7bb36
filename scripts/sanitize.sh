#!/bin/sh
# The whole test suite under a sanitizer: builds everything (the framework included) with it in
# a build folder beside the checkout, runs every CTest case under a virtual display and checks
# the sanitizer's logs.
#
#   sh scripts/sanitize.sh thread     ThreadSanitizer
#   sh scripts/sanitize.sh address    AddressSanitizer with UndefinedBehaviorSanitizer (and
#                                     LeakSanitizer), or AddressSanitizer alone where the
#                                     compiler refuses the pair
#
# Build folder: <checkout>-tsan or <checkout>-asan, or $QM_SANITIZE_BUILD. Jobs: $QM_JOBS, as
# many as it asks; without it the processors, at most 6 (an instrumented build of the
# framework takes much memory per job, and the machine is often shared). Reports go to
# <build>/sanitizer-logs/, one file per process that reported; the suppressions for reports
# wholly inside the framework are in scripts/sanitizers/. Exit code 0 only when every case
# passes and no report is left.
set -eu
usage="usage: sh $0 thread|address
  builds everything with the sanitizer (thread: ThreadSanitizer; address: AddressSanitizer with
  UndefinedBehaviorSanitizer where the compiler takes the pair) in a build folder beside the
  checkout (or \$QM_SANITIZE_BUILD) and runs every test under it (docs/sanitizers.md);
  QM_JOBS=N sets the jobs"
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"
case "${1:-}" in -*) refuse_argument "$1" "it takes thread or address" ;; esac
[ $# -ge 1 ] || refuse "needs the sanitizer to build with: thread or address"
[ $# -le 1 ] || refuse "takes one sanitizer, thread or address, not also \"$2\""
# A relative $QM_SANITIZE_BUILD is taken from where the command was started.
case "${QM_SANITIZE_BUILD:-}" in
    '' | /*) ;;
    *) QM_SANITIZE_BUILD=$(pwd)/$QM_SANITIZE_BUILD ;;
esac
cd "$(dirname "$0")/.."
source_dir=$(pwd)

kind=$1
case "$kind" in
    thread)  suffix=tsan ;;
    address) suffix=asan ;;
    *) refuse "takes thread or address, not \"$kind\"" ;;
esac

build_dir=${QM_SANITIZE_BUILD:-"$source_dir-$suffix"}
if [ -n "${QM_JOBS:-}" ]; then
    # Leading zeros off: the shell's arithmetic below would read "08" as octal.
    jobs=${QM_JOBS#"${QM_JOBS%%[!0]*}"}
    case "$jobs" in
        '' | *[!0-9]*)
            refuse "QM_JOBS must be a whole number from 1 up, not '$QM_JOBS'" ;;
    esac
else
    jobs=$(nproc)
    if [ "$jobs" -gt 6 ]; then
        jobs=6
    fi
fi
supp="$source_dir/scripts/sanitizers"
started=$(date +%s)

sh scripts/ensure-packages.sh --test-fonts

flags=$kind
if [ "$kind" = address ]; then
    # The pair where the compiler takes it.
    probe=$(mktemp -d)
    echo 'int main() { return 0; }' > "$probe/probe.cpp"
    if c++ -fsanitize=address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null && "$probe/probe"; then
        flags=address,undefined
    fi
    rm -rf "$probe"
fi

# -O1 and line tables (see cmake/QmToolchain.cmake): the reports need no more, and the
# framework builds in a fraction of the time.
echo "== building with -fsanitize=$flags in $build_dir"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DQM_SANITIZE="$flags" -DQM_BUILD_BENCH=OFF
cmake --build "$build_dir" -j"$jobs" -- -l $((jobs * 2))
built=$(date +%s)

logs="$build_dir/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"

# Reports go to files (log_path) as well as failing the process that made them.
common="print_suppressions=0:log_exe_name=1"
export TSAN_OPTIONS="$common:log_path=$logs/tsan:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
export ASAN_OPTIONS="$common:log_path=$logs/asan:detect_leaks=1:suppressions=$supp/asan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp"
export UBSAN_OPTIONS="$common:log_path=$logs/ubsan:print_stacktrace=1:suppressions=$supp/ubsan.supp"

echo "== running the suite under $kind sanitizer"
status=0
(cd "$build_dir" && xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" \
    ctest --output-on-failure -j"$jobs" --timeout 1800) || status=$?
finished=$(date +%s)

reports=$(find "$logs" -type f | sort)
echo "== build $(( (built - started) / 60 )) min, tests $(( (finished - built) / 60 )) min"

if [ -n "$reports" ]; then
    echo "== sanitizer reports ($(echo "$reports" | wc -l) files):"
    for f in $reports; do
        echo "-- $f"
        grep -E "^(WARNING|ERROR|SUMMARY|Direct leak|Indirect leak)|runtime error" "$f" | head -n 5
    done
    [ "$status" -eq 0 ] && status=1
else
    echo "== no sanitizer report"
fi

exit "$status"
