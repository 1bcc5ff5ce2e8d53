#!/usr/bin/env bash
# compare_builds.sh <before build folder> <after build folder> [rounds]
#
# Runs every Google Benchmark program of two builds (say, main before a refactoring and
# after it) in turns, the same number of rounds each, and prints for each benchmark the
# median real time of both and their ratio, after over before. Taking turns puts both
# builds under the same load of the machine, so the ratio means something where a
# single figure would not; a refactoring that changes no behaviour should read 1.00
# give or take the noise the rounds show.
set -euo pipefail
before=${1:?before build folder}
after=${2:?after build folder}
rounds=${3:-3}
programs=(game_bench view_bench store_bench frame_drag_bench)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in "${programs[@]}"; do
  for side in before after; do
    folder=$before; [[ $side == after ]] && folder=$after
    [[ -x $folder/bench/$program ]] || { echo "no $folder/bench/$program" >&2; exit 1; }
  done
done

for ((round = 1; round <= rounds; ++round)); do
  for program in "${programs[@]}"; do
    for side in before after; do
      folder=$before; [[ $side == after ]] && folder=$after
      (cd "$work" && "$folder/bench/$program" --benchmark_min_time=0.2 \
        --benchmark_out="$work/$program.$side.$round.json" --benchmark_out_format=json >/dev/null 2>&1)
    done
  done
done

python3 - "$work" "$rounds" "${programs[@]}" <<'EOF'
import json, statistics, sys
work, rounds, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
Standard = {'family_index', 'per_family_instance_index', 'repetitions', 'repetition_index', 'threads',
            'iterations', 'real_time', 'cpu_time'}
print(f"{'benchmark':60} {'before':>12} {'after':>12} {'after/before':>13}")
for program in programs:
    times = {}
    for side in ('before', 'after'):
        for round in range(1, rounds + 1):
            with open(f"{work}/{program}.{side}.{round}.json") as file:
                for run in json.load(file)['benchmarks']:
                    if run.get('run_type', 'iteration') != 'iteration':
                        continue
                    times.setdefault(run['name'], {}).setdefault(side, []).append(run['real_time'])
                    times[run['name']]['unit'] = run['time_unit']
                    # The benchmark's own counters (writes, blocked time, bytes) compare alike.
                    for key, value in run.items():
                        if key in Standard or not isinstance(value, (int, float)):
                            continue
                        counter = times.setdefault(f"{run['name']} {key}", {})
                        counter.setdefault(side, []).append(value)
                        counter['unit'] = ''
    for name, sides in times.items():
        if 'before' not in sides or 'after' not in sides:
            print(f"{name[:60]:60} only in {'after' if 'after' in sides else 'before'}")
            continue
        b, a = statistics.median(sides['before']), statistics.median(sides['after'])
        ratio = f"{a / b:13.2f}" if b else f"{'-':>13}"
        print(f"{name[:60]:60} {b:10.3f}{sides['unit']:>2} {a:10.3f}{sides['unit']:>2} {ratio}")
EOF
