#!/bin/sh
# Compares two builds' speed, interleaved so that a busy machine slows both alike:
#   sh scripts/bench-compare.sh BEFORE_BUILD AFTER_BUILD [ROUNDS]
# Each round runs the in-process benchmarks (bench/qm_bench) of the before build, then of the
# after build, then the headless host's benchmark (--bench, through the real VST3 wrapper) on
# the before bundle, on the after bundle and, where the after build has it, on the do-nothing
# floor (bench/floor: the same processor, whose block only silences its output). The same
# host (the after build's) drives every bundle. Prints the median of the rounds per figure:
# before, after, after/before, and for the host's block and editor figures the floor and
# after/floor (the floor's editor is the framework's alone, bench/floor).
# ROUNDS defaults to 5. The editor figures need an X display: run it under
# xvfb-run -a -s "-screen 0 1920x1200x24".
set -eu
usage="usage: sh $0 BEFORE_BUILD AFTER_BUILD [ROUNDS]
  compares two build folders' speed, interleaved: per round the in-process benchmarks of each,
  then the headless host's --bench on each bundle and on the do-nothing floor; prints the
  median of the ROUNDS rounds (default 5) per figure (docs/performance.md). The editor figures
  need an X display (xvfb-run)."
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"

for arg in "$@"; do
    case "$arg" in -*) refuse_argument "$arg" "it takes two build folders and a number of rounds" ;; esac
done
[ $# -ge 2 ] || refuse "needs two build folders, BEFORE_BUILD and AFTER_BUILD"
[ $# -le 3 ] || refuse "takes two build folders and a number of rounds, not also \"$4\""
[ -d "$1" ] || refuse "BEFORE_BUILD takes a build folder, not \"$1\""
[ -d "$2" ] || refuse "AFTER_BUILD takes a build folder, not \"$2\""
rounds=${3:-5}
whole_number "$rounds" || refuse "ROUNDS takes a whole number from 1 up, not \"$rounds\""

before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
work=$(mktemp -d)
export HOME="$work/home"
mkdir -p "$HOME"

filter='processBlockWhilePlaying/0$|processBlockWithFullRackAndModulation/0/3$|saveFullState|loadFullState|constructProcessor'
bundle=QMPelorin2_artefacts/Release/VST3/QM-Pelorin2.vst3
floor="$after/bench/floor/QMPelorin2Floor_artefacts/Release/VST3/QM-Pelorin2-Floor.vst3"
host="$after/tools/qm_headless_host"

sides="before after"
[ -d "$floor" ] && sides="before after floor"

for r in $(seq "$rounds"); do
    for side in before after; do
        dir=$before; [ "$side" = after ] && dir=$after
        "$dir/bench/qm_bench" --benchmark_filter="$filter" --benchmark_format=json \
            --benchmark_min_time=0.3 > "$work/bench-$side-$r.json"
    done
    for side in $sides; do
        case "$side" in
            before) plugin="$before/$bundle" ;;
            after) plugin="$after/$bundle" ;;
            floor) plugin="$floor" ;;
        esac
        "$host" "$plugin" --bench --runs 5 --blocks 3000 > "$work/host-$side-$r.json"
    done
    echo "round $r of $rounds done" >&2
done

python3 - "$work" "$rounds" <<'PY'
import json, os, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])

def inproc(side):
    runs = [json.load(open(f"{work}/bench-{side}-{r}.json"))["benchmarks"] for r in range(1, rounds + 1)]
    names = [b["name"] for b in runs[0]]
    return {n: statistics.median(b["real_time"] for run in runs for b in run if b["name"] == n) for n in names}, \
           {b["name"]: b["time_unit"] for b in runs[0]}

def host(side):
    if not os.path.exists(f"{work}/host-{side}-1.json"):
        return None
    out = {}
    for r in range(1, rounds + 1):
        j = json.load(open(f"{work}/host-{side}-{r}.json"))
        vals = {"instantiate ms": j["instantiate_ms"]["median"]}
        for label, key in (("default", "default_us"), ("full rack", "full_rack_modulation_us")):
            for figure in ("min", "median", "p99"):
                if figure in j["blocks"][key]:
                    vals[f"block {label} {'fastest' if figure == 'min' else figure} us"] = j["blocks"][key][figure]
        vals["state save ms"] = j["state"]["save_median_ms"]
        vals["state load ms"] = j["state"]["load_median_ms"]
        if j.get("editor"):
            vals["editor open cold ms"] = j["editor"]["open_cold_median_ms"]
            vals["editor close ms"] = j["editor"]["close_median_ms"]
            if "create_median_ms" in j["editor"]:
                vals["editor create call ms"] = j["editor"]["create_median_ms"]
        for k, v in vals.items():
            out.setdefault(k, []).append(v)
    return {k: statistics.median(v) for k, v in out.items()}

b, units = inproc("before"); a, _ = inproc("after")
print(f"{'in-process (bench/qm_bench)':46} {'before':>10} {'after':>10} {'ratio':>7}")
for n in b:
    print(f"{n + ' [' + units[n] + ']':46} {b[n]:10.3f} {a[n]:10.3f} {a[n] / b[n]:7.2f}")
hb, ha, hf = host("before"), host("after"), host("floor")
floor_head = f" {'floor':>10} {'/floor':>7}" if hf else ""
print(f"\n{'through the wrapper (qm_headless_host --bench)':46} {'before':>10} {'after':>10} {'ratio':>7}{floor_head}")
for n in hb:
    if n in ha:
        line = f"{n:46} {hb[n]:10.3f} {ha[n]:10.3f} {ha[n] / hb[n]:7.2f}"
        if hf and (n.startswith("block") or n.startswith("editor")) and n in hf:
            line += f" {hf[n]:10.3f} {ha[n] / hf[n]:7.2f}"
        print(line)
PY
rm -rf "$work"
