#!/bin/sh
# The settings file on a disk with one page left, as a user meets it in a host: a 64 KiB
# memory file system on ~/QM-Plugins (in a mount namespace of this run alone) holds a settings
# file that lacks one key, so the plug-in writes it as it starts, and is then filled with 4 KiB
# files until no room is left, and one of them deleted. The headless host opens the editor
# (building the plug-in twice, as hosts do). The settings file must come out byte for byte as
# it was, and the editor must say the settings could not be kept.
#
# With "damaged" the settings file is one that cannot be read instead: it must be moved aside
# whole, no new file can take its place, and the editor must say both what happened to it
# (marking the copy as said) and that the settings could not be kept.
#
# Needs a machine that lets this user mount a small file system: root, or user namespaces
# (unshare -Urm). Needs an X server (run under xvfb-run) or xvfb-run on the path.
# Usage: sh tools/settings-on-a-full-disk.sh [BUILD_DIR] [damaged]
# (in either order; default: the checkout's build; a relative BUILD_DIR is taken from where it
# was started)
# Exit codes: 0 the file kept and the notice shown; 1 a fault; 2 a bad command line; 77 no way
# to mount here.
set -u

if [ "${QM_FULL_DISK_INSIDE:-}" != 1 ]; then
    usage="usage: sh $0 [BUILD_DIR] [damaged]
  BUILD_DIR: the build folder (default: the checkout's build); damaged: a settings file that cannot be read"
    . "$(dirname "$0")/../scripts/lib/command-line.sh"
    answer_help "$@"
    given= variant=
    for arg in "$@"; do
        case "$arg" in
        damaged)
            [ -z "$variant" ] || refuse "damaged given twice"
            variant=damaged ;;
        -*) refuse_argument "$arg" "it takes a build folder and damaged" ;;
        *)
            [ -z "$given" ] || refuse "one build folder only: \"$given\" and \"$arg\" given"
            [ -d "$arg" ] || refuse "no build folder at \"$arg\", nor is it \"damaged\""
            given=$arg ;;
        esac
    done
    build=$(cd "${given:-$(dirname "$0")/../build}" && pwd) || exit 1
    host="$build/tools/qm_headless_host"
    # Release, or the configuration a sanitizer build uses.
    bundle=$(ls -d "$build"/QMPelorin2_artefacts/*/VST3/QM-Pelorin2.vst3 2>/dev/null | head -n 1)
    [ -x "$host" ] && [ -d "$bundle" ] || { echo "build $build first (qm_headless_host and the bundle)"; exit 1; }

    if [ "$(id -u)" -eq 0 ]; then split="unshare -m"; else split="unshare -Urm"; fi
    $split true 2>/dev/null || { echo "skipped: this user cannot make a mount namespace here"; exit 77; }

    if [ -z "${DISPLAY:-}" ]; then
        exec xvfb-run -a -s '-screen 0 1920x1200x24' env QM_FULL_DISK_INSIDE=1 $split sh "$0" "$host" "$bundle" "$variant"
    fi

    exec env QM_FULL_DISK_INSIDE=1 $split sh "$0" "$host" "$bundle" "$variant"
fi

host=$1 bundle=$2 variant=${3:-}
home=$(mktemp -d)
trap 'umount "$home/QM-Plugins" 2>/dev/null; rm -rf "$home"' EXIT

# A whole settings file as the plug-in writes it, less one key.
HOME="$home" "$host" "$bundle" --bars 1 --quiet >/dev/null || { echo "the host could not play"; exit 1; }
if [ "$variant" = damaged ]; then
    # Cut short: a file the plug-in moves aside as it starts.
    head -c 3000 "$home/QM-Plugins/QM-Pelorin2.ini" >"$home/settings.ini"
else
    grep -v 'name="openglonoff"' "$home/QM-Plugins/QM-Pelorin2.ini" >"$home/settings.ini"
fi
rm -rf "$home/QM-Plugins"
mkdir "$home/QM-Plugins"

mount -t tmpfs -o size=64k tmpfs "$home/QM-Plugins" || { echo "skipped: no tmpfs mount here"; exit 77; }
cp "$home/settings.ini" "$home/QM-Plugins/QM-Pelorin2.ini"

n=0
while dd if=/dev/zero of="$home/QM-Plugins/fill.$n" bs=4096 count=1 2>/dev/null; do
    n=$((n + 1))
done
rm -f "$home/QM-Plugins/fill.$n" "$home/QM-Plugins/fill.0"
echo "settings file: $(wc -c <"$home/settings.ini") bytes; room left: $(df -k --output=avail "$home/QM-Plugins" | tail -1 | tr -d ' ') KiB"

shot="$home/window.png"
HOME="$home" "$host" "$bundle" --window "$shot" --home "$home" --size 1140x650 | tee "$home/out.txt" || exit 1

notice=no
grep -q '^top-left: FF000000' "$home/out.txt" && notice=yes

if [ "$variant" = damaged ]; then
    copy=$(ls "$home/QM-Plugins" | grep '^QM-Pelorin2.ini.unreadable-')
    whole=no
    [ -n "$copy" ] && cmp -s "$home/settings.ini" "$home/QM-Plugins/$copy" && whole=yes
    said=no
    [ -n "$copy" ] && [ "$(stat -c %a "$home/QM-Plugins/$copy")" = 400 ] && said=yes
    leftovers=$(ls -A "$home/QM-Plugins" | grep -v -e '^fill\.' -e '^QM-Pelorin2.ini.unreadable-' | wc -l)
    echo "damaged file moved aside whole: $whole"
    echo "files left beside it: $leftovers"
    echo "the editor says where it went and that the settings could not be kept: $notice"
    echo "the copy is marked as said: $said"
    [ "$whole" = yes ] && [ "$leftovers" -eq 0 ] && [ "$notice" = yes ] && [ "$said" = yes ]
    exit
fi

kept=no
cmp -s "$home/settings.ini" "$home/QM-Plugins/QM-Pelorin2.ini" && kept=yes
leftovers=$(ls -A "$home/QM-Plugins" | grep -v -e '^fill\.' -e '^QM-Pelorin2.ini$' | wc -l)
echo "settings file byte for byte as it was: $kept"
echo "files left beside it: $leftovers"
echo "the editor says the settings could not be kept: $notice"
[ "$kept" = yes ] && [ "$leftovers" -eq 0 ] && [ "$notice" = yes ]
