#!/bin/sh
# Times the cold editor open of VST3 bundles side by side, interleaved, so that a busy machine
# slows them alike:
#   sh scripts/cold-open-compare.sh [-r ROUNDS] BASELINE BUNDLE...
# Each round opens every bundle's editor once, each in a new process of the headless host
# (qm_headless_host BUNDLE --bench-editor): the host's create call, the editor in a real X
# window, the screen polled until it shows the editor's paint. The rounds start at a different
# bundle each time. Prints per bundle the medians of the rounds (open to the first painted
# picture, the create call alone) and their ratios to BASELINE's. ROUNDS defaults to 12. Needs
# an X display: run it under xvfb-run -a -s "-screen 0 1920x1200x24". The host is
# build/tools/qm_headless_host, or $QM_HOST.
set -eu
usage="usage: sh $0 [-r ROUNDS] BASELINE BUNDLE...
  times the cold editor open of each bundle in new processes of the headless host, interleaved,
  ROUNDS rounds (default 12); prints per bundle the medians and their ratios to BASELINE's.
  Needs an X display (xvfb-run). The host is build/tools/qm_headless_host, or \$QM_HOST."
valued_options=-r
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"

rounds=12
if [ "${1:-}" = "-r" ]; then
    [ $# -ge 2 ] || refuse "-r needs a value: a whole number of rounds from 1 up"
    whole_number "$2" || refuse "-r takes a whole number of rounds from 1 up, not \"$2\""
    rounds=$2
    shift 2
fi

for arg in "$@"; do
    case "$arg" in -*) refuse_argument "$arg" "it takes -r ROUNDS first, then the bundles" ;; esac
done
[ $# -ge 2 ] || refuse "needs a baseline bundle and at least one bundle to compare with it"
for bundle in "$@"; do
    [ -d "$bundle" ] || refuse "no bundle at \"$bundle\""
done

host=${QM_HOST:-build/tools/qm_headless_host}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=$#

for r in $(seq "$rounds"); do
    i=0
    while [ $i -lt $count ]; do
        k=$(( (i + r) % count + 1 ))
        eval "bundle=\${$k}"
        # A home of its own: the editor opens at a new instance's size, with no user's settings.
        home="$work/home-$r-$k"
        mkdir -p "$home"
        if ! HOME="$home" "$host" "$bundle" --bench-editor >> "$work/times-$k"; then
            echo "cold-open-compare.sh: the cold open of $bundle failed in round $r" >&2
            exit 1
        fi
        i=$((i + 1))
    done
    echo "round $r of $rounds done" >&2
done

k=1
for bundle in "$@"; do
    echo "$bundle" > "$work/name-$k"
    k=$((k + 1))
done

python3 - "$work" "$count" "$rounds" <<'PY'
import statistics, sys
work, count, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rows = []
for k in range(1, count + 1):
    name = open(f"{work}/name-{k}").read().strip()
    fields = [line.split() for line in open(f"{work}/times-{k}") if line.startswith("editor ")]
    rows.append((name, statistics.median(float(f[1]) for f in fields), statistics.median(float(f[3]) for f in fields)))
width = max(len("bundle"), *(len(name) for name, _, _ in rows))
print(f"cold editor open, medians of {rounds} interleaved rounds")
print(f"{'bundle':{width}} {'open ms':>8} {'create ms':>10} {'open/base':>10} {'create/base':>12}")
base = rows[0]
for name, open_ms, create_ms in rows:
    print(f"{name:{width}} {open_ms:8.1f} {create_ms:10.1f} {open_ms / base[1]:10.2f} {create_ms / base[2]:12.2f}")
PY
