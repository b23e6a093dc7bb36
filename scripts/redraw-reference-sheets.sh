#!/bin/sh
# Redraws the contact sheets' reference pictures (tests/reference-sheets/) after a change that
# is meant to alter what a sheet shows: builds the test executables that compare sheets, runs
# their tests once writing the references, then once more comparing them (the verdict: the exit
# code is that run's), and lists the references that changed. Look at each changed picture
# before committing it (build/contact-sheets/<family>.png is the same sheet).
#
#   sh scripts/redraw-reference-sheets.sh
#   QM_JOBS=3 sh scripts/redraw-reference-sheets.sh     # on a shared machine: at most 3 jobs
#
# The tests write references only with QM_REDRAW_REFERENCE_SHEETS set, and then fail all the
# same, so a run that redraws never passes as a run that compares. CI never redraws. Each
# reference's cells file names the test that wrote it; the run that compares also checks that
# every such test still exists (ReferenceSheets.everyReferenceNamesATestThatWritesIt). Every
# sheet is drawn twice, once to write and once to compare, so a picture that is not drawn the
# same each time fails the second run. Run it again after merging work that changes what the
# editor draws: it writes only the references whose cells differ.
set -eu
usage="usage: sh $0
  draws the tests' reference pictures (tests/reference-sheets/) again, compares them once more
  and lists those that changed (docs/reference-sheets.md); QM_JOBS=N sets the jobs"
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"
takes_no_arguments "$@"
cd "$(dirname "$0")/.."

if [ -n "${CI:-}" ] && [ "${CI:-}" != false ] && [ "${CI:-}" != 0 ]; then
    echo "CI compares the reference sheets and never redraws them" >&2
    exit 2
fi

sh scripts/ensure-packages.sh --test-fonts

# The tests that compare sheets: their executables (one per top folder of tests/) and suites.
files=$(grep -rl --include='*Test.cpp' 'matchesReference' tests)
targets=$(for f in $files; do
    case "$f" in
        *OnScreenTest.cpp) echo qm_tests_onscreen ;;
        *) echo "qm_tests_$(echo "$f" | cut -d/ -f2)" ;;
    esac
done | sort -u)
# The check that every reference's test still exists lists the tests of all of these.
targets=$(printf '%s\n' $targets qm_tests_gui qm_tests_dormant qm_tests_tools qm_tests_onscreen | sort -u)
suites=$(grep -ohE '^(TEST|TEST_F|TEST_P) \( *[A-Za-z0-9_]+' $files | sed 's/.*( *//' | sort -u | paste -sd'|' -)
selection="(^|/)($suites)\\.|^ReferenceSheets\\."
jobs=${QM_JOBS:-$(nproc)}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
# shellcheck disable=SC2086 # one target per word
cmake --build build -j"$jobs" --target $targets

cd build
log=redraw-reference-sheets.log
echo "redrawing the references of: $(echo $targets)"
# Every sheet test fails in this run by design ("reference redrawn" or "unchanged").
QM_REDRAW_REFERENCE_SHEETS=1 xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" \
    ctest -R "$selection" --output-on-failure -j"$jobs" > "$log" 2>&1 || true
redrawn=$(grep -oE '[A-Za-z0-9_.-]+: reference redrawn' "$log" | cut -d: -f1 | sort -u)
unchanged=$(grep -oE '[A-Za-z0-9_.-]+: reference unchanged' "$log" | cut -d: -f1 | sort -u)
echo "redrawn: $(echo "$redrawn" | grep -c . || true), unchanged: $(echo "$unchanged" | grep -c . || true) (log: build/$log)"

# References that no sheet wrote: a family renamed or gone.
for f in ../tests/reference-sheets/*.png; do
    [ -e "$f" ] || continue
    family=$(basename "$f" .png)
    if ! printf '%s\n%s\n' "$redrawn" "$unchanged" | grep -qxF "$family"; then
        echo "no sheet wrote tests/reference-sheets/$family.png (and .cells.txt): remove it if its sheet is gone"
    fi
done

echo "comparing:"
xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" ctest -R "$selection" --output-on-failure -j"$jobs"
cd ..
git status --short tests/reference-sheets
