# Sourced by the validator scripts: find_shared_tool GIVEN RELATIVE_PATH NAME sets $tool to
# GIVEN (a path from the environment), or to ../shared/tools/RELATIVE_PATH beside the checkout
# in $source (or beside the folder of a work tree), whichever is an executable first. Without
# one the test is skipped (exit 77, "no NAME found"). It then makes $work, a scratch folder
# removed on exit that also serves as the validator's home (the plug-in writes its settings
# file there).
find_shared_tool() {
    tool=
    for candidate in "$1" "$source/../shared/tools/$2" "$source/../../shared/tools/$2"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            tool=$candidate
            break
        fi
    done
    if [ -z "$tool" ]; then
        echo "no $3 found: skipped"
        exit 77
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
