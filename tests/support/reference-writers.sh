#!/bin/sh
# The first line of every reference's cells file names the test that writes its sheet
# ("# written by Suite.test"), and each test checks as it ends that it compared the families
# named after it. This finds the references whose test has gone (renamed, deleted, never
# built): a family that no test writes would otherwise lie there uncompared while everything
# passes. Also a picture without its cells file, or the other way round.
#
#   sh reference-writers.sh REFERENCE_FOLDER TEST_EXECUTABLE...
set -u
folder=$1
shift

known=$(mktemp)
trap 'rm -f "$known"' EXIT

for executable in "$@"; do
    # "Suite." lines, then "  test  # GetParam() = ..." lines: full names as "Suite.test".
    if ! "$executable" --gtest_list_tests > "$known.list" 2>&1; then
        echo "$(basename "$executable") could not list its tests:"
        cat "$known.list"
        rm -f "$known.list"
        exit 1
    fi
    awk '/^[^ ]/ { suite = $1; next } /^  [^ ]/ { print suite $1 }' "$known.list" >> "$known"
    rm -f "$known.list"
done

references=0
faults=0

for cells in "$folder"/*.cells.txt; do
    [ -e "$cells" ] || continue
    family=$(basename "$cells" .cells.txt)
    references=$((references + 1))
    writer=$(head -n 1 "$cells" | sed -n 's/^# written by //p')

    if [ -z "$writer" ]; then
        echo "$family: $family.cells.txt does not name the test that writes it (a first line \"# written by Suite.test\")"
        faults=$((faults + 1))
    elif ! grep -qxF "$writer" "$known"; then
        echo "$family: its reference names $writer as the test that writes it, and no test executable has that test" \
            "(renamed or gone: redraw the references, or remove $family.png and $family.cells.txt)"
        faults=$((faults + 1))
    fi

    if [ ! -f "$folder/$family.png" ]; then
        echo "$family: $family.cells.txt has no $family.png beside it"
        faults=$((faults + 1))
    fi
done

for picture in "$folder"/*.png; do
    [ -e "$picture" ] || continue
    family=$(basename "$picture" .png)

    if [ ! -f "$folder/$family.cells.txt" ]; then
        echo "$family: $family.png has no $family.cells.txt beside it"
        faults=$((faults + 1))
    fi
done

if [ "$faults" -gt 0 ]; then
    echo "$faults faults in $references references"
    exit 1
fi

echo "$references references, each written by a test of these executables"
