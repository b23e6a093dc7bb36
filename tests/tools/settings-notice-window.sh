#!/bin/sh
# The settings file as a user meets it in a real host: the headless host's window mode builds
# the plug-in twice (a throw-away instance, then the one whose editor opens), in a home of its
# own (--home), with the settings folder in the state CASE names:
#   damaged     a file nested too deeply: moved aside by the first instance, said by the editor
#               of the second, and the copy marked as said
#   together    the same file met by eight hosts starting at once: one copy kept, said by the
#               next editor and not by the one after
#   linked      the settings file a link into a folder of dotfiles: the editor's new size is
#               kept where the link leads, and the link stays a link
#   read-only   a folder the plug-in may not write into (a read-only mount when run as root,
#               else a folder without write permission): the file stays as it was and the
#               editor says the settings could not be kept
#   file        a file where the settings folder should be: the same
#   shared-link the settings file a link in a settings folder every user may write into: the
#               editor says the stored settings are not in use, and the link and the file it
#               leads to stay as they were
#   hard-link   the settings file another name of a damaged file of the user's: the editor says
#               the same, and the file keeps its content, its permissions and both its names
# The editor shows the notice over its whole area, so the window's corner is the message's
# black margin instead of the menu bar. Exit 77 when the folder cannot be made read-only here.
# Usage: settings-notice-window.sh XVFB_RUN HOST BUNDLE PICTURE CASE
set -u
xvfb=$1 host=$2 bundle=$3 picture=$4 case=$5

home=$(mktemp -d)
trap 'chmod -R u+w "$home" 2>/dev/null; rm -rf "$home"' EXIT
folder="$home/QM-Plugins"
settings="$folder/QM-Pelorin2.ini"
mkdir -p "$(dirname "$picture")"

run_host() {
    HOME="$home" "$xvfb" -a -s '-screen 0 1920x1200x24' "$@" "$host" "$bundle" --window "$picture" --home "$home" --size 1140x650
}

case "$case" in
damaged)
    mkdir "$folder"
    { printf '<PROPERTIES>'; yes '<a>' | head -n 2000 | tr -d '\n'; } >"$settings"
    cp "$settings" "$home/original"
    run_host || exit 1
    kept=$(ls "$folder" | grep unreadable) || { echo "nothing kept"; exit 1; }
    echo "kept: $kept"
    cmp -s "$home/original" "$folder/$kept" && echo "content intact"
    grep -q 'name="colormode"' "$settings" && echo "new settings written"
    [ "$(stat -c %a "$folder/$kept")" = 400 ] && echo "notice said and the copy marked"
    ;;
together)
    mkdir "$folder"
    { printf '<PROPERTIES>'; yes '<a>' | head -n 2000 | tr -d '\n'; } >"$settings"
    cp "$settings" "$home/original"
    pids=
    for i in 1 2 3 4 5 6 7 8; do
        HOME="$home" "$host" "$bundle" --bars 1 --quiet >/dev/null 2>&1 &
        pids="$pids $!"
    done
    for pid in $pids; do
        wait "$pid" || { echo "a host failed"; exit 1; }
    done
    kept=$(ls "$folder" | grep unreadable)
    echo "kept: $kept"
    [ "$(echo "$kept" | wc -l)" -eq 1 ] || exit 1
    cmp -s "$home/original" "$folder/$kept" && echo "content intact"
    run_host || exit 1
    [ "$(stat -c %a "$folder/$kept")" = 400 ] && echo "notice said and the copy marked"
    run_host || exit 1
    ;;
linked)
    mkdir -p "$home/dotfiles" "$folder"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n  <VALUE name="colormode" val="5"/>\n</PROPERTIES>\n' \
        >"$home/dotfiles/QM-Pelorin2.ini"
    ln -s ../dotfiles/QM-Pelorin2.ini "$settings"
    HOME="$home" "$xvfb" -a -s '-screen 0 1920x1200x24' "$host" "$bundle" --window "$picture" --home "$home" --size 1710x975 || exit 1
    [ "$(readlink "$settings")" = ../dotfiles/QM-Pelorin2.ini ] && echo "the link stays a link"
    grep -q 'name="window_scalefactor" val="1.5"' "$home/dotfiles/QM-Pelorin2.ini" && echo "the new size kept where the link leads"
    grep -q 'name="colormode" val="5"' "$home/dotfiles/QM-Pelorin2.ini" && echo "the colour mode read from there"
    [ "$(ls -A "$home/dotfiles")" = QM-Pelorin2.ini ] && echo "nothing left beside it"
    ;;
shared-link)
    mkdir -p "$home/dotfiles" "$folder"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n  <VALUE name="colormode" val="5"/>\n</PROPERTIES>\n' \
        >"$home/dotfiles/QM-Pelorin2.ini"
    cp "$home/dotfiles/QM-Pelorin2.ini" "$home/original"
    ln -s ../dotfiles/QM-Pelorin2.ini "$settings"
    chmod 0777 "$folder"
    run_host || exit 1
    [ "$(readlink "$settings")" = ../dotfiles/QM-Pelorin2.ini ] && echo "the link stays a link"
    cmp -s "$home/original" "$home/dotfiles/QM-Pelorin2.ini" && echo "the file it leads to stays as it was"
    ;;
hard-link)
    mkdir -p "$home/Documents" "$folder"
    notes="$home/Documents/notes.txt"
    printf '<PROPERTIES><VALUE name="colormode" val="5"/>' >"$notes"
    chmod 640 "$notes"
    cp "$notes" "$home/original"
    ln "$notes" "$settings"
    run_host || exit 1
    cmp -s "$home/original" "$notes" && echo "the file stays as it was"
    [ "$(stat -c '%a %h' "$notes")" = "640 2" ] && echo "its permissions and both its names kept"
    ls "$folder" | grep -q unreadable || echo "nothing moved aside"
    ;;
read-only|file)
    if [ "$case" = file ]; then
        echo "a file, not a folder" >"$folder"
        cp "$folder" "$home/original"
        run_host || exit 1
        cmp -s "$home/original" "$folder" && echo "settings left as they were"
        exit 0
    fi

    # A file that lacks keys, so that the plug-in writes as it starts and closes.
    mkdir "$folder"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n  <VALUE name="colormode" val="5"/>\n</PROPERTIES>\n' >"$settings"
    cp "$settings" "$home/original"

    if [ "$(id -u)" -eq 0 ]; then
        # Root writes through permissions: a read-only mount of the folder, in a mount
        # namespace of this run alone.
        unshare -m sh -c "mount --bind '$folder' '$folder' && mount -o remount,bind,ro '$folder'" 2>/dev/null \
            || { echo "skipped: no read-only mount here"; exit 77; }
        HOME="$home" "$xvfb" -a -s '-screen 0 1920x1200x24' unshare -m sh -c \
            "mount --bind '$folder' '$folder' && mount -o remount,bind,ro '$folder' && exec \"\$0\" \"\$@\"" \
            "$host" "$bundle" --window "$picture" --home "$home" --size 1140x650 || exit 1
    else
        chmod a-w "$folder"
        touch "$folder/probe" 2>/dev/null && { echo "skipped: the folder stays writable"; exit 77; }
        run_host || exit 1
    fi

    cmp -s "$home/original" "$settings" && echo "settings left as they were"
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
