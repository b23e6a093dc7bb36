# Sourced by the validator scripts: find_shared_tool GIVEN RELATIVE_PATH sets $tool to GIVEN
# (a path from the environment), or to ../shared/tools/RELATIVE_PATH beside the checkout in
# $source (or beside the folder of a work tree), whichever is an executable first; empty when
# none is.
find_shared_tool() {
    tool=
    for candidate in "$1" "$source/../shared/tools/$2" "$source/../../shared/tools/$2"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            tool=$candidate
            return
        fi
    done
}
