#!/usr/bin/env bash
# What a looping piece costs while it plays: CPU of the whole process (every thread, the
# synthesiser's audio thread and the sound helper included) over a window of some
# seconds, for a one-note piece of 31 ms that loops some thirty times a second against
# the shipped 57.6 s piece, both through our backend as the frame loops them, and against
# SDL2_mixer's own endless loop of the short piece (no build at all: what the synthesiser
# itself costs for it), on SDL's dummy driver (which paces like a device) in the same run:
#   bench/music_loop_cost.sh [build-dir] [seconds] [rounds]
# Prints each round's CPU ms and the median ratios short / long and short / plain loop.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
seconds=${2:-10}
rounds=${3:-3}
probe=$build/bench/sound_probe
long=$top/res/data/MARDEN.MID
export SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
short=$work/short.mid
# Header, then one track: a note on, its note off 30 ticks later (31 ms at 480 a beat
# and 120 a minute), the end of the track. 34 bytes.
printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk\0\0\0\14\0\220\74\144\36\200\74\0\0\377\57\0' >"$short"

# The process's user and system time in ms. Threads of a synthesiser come and go with
# each piece built, so the per-thread counters of /proc/<pid>/task would lose theirs;
# the process's own counts keep the time of threads that have ended.
process_ms() {
  awk -v hz="$(getconf CLK_TCK)" '{sub(/.*\) /, ""); printf "%.0f\n", ($12 + $13) * 1000 / hz}' /proc/"$1"/stat
}

cost() {  # $1 the probe's mode, $2 the piece: CPU ms over the window, after two seconds to settle
  "$probe" "$1" "$2" >"$work/out" 2>"$work/err" &
  local pid=$!
  for _ in $(seq 100); do grep -q ready "$work/out" && break; sleep 0.1; done
  grep -q ready "$work/out" || { echo "the probe did not start: $(cat "$work/err")" >&2; kill "$pid"; exit 1; }
  sleep 2
  local before after
  before=$(process_ms "$pid")
  sleep "$seconds"
  after=$(process_ms "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $((after - before))
}

echo "CPU ms over $seconds s of play, dummy driver"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }'; }
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
printf "%-6s %10s %10s %12s %8s %8s\n" round short long "short plain" "s / l" "s / p"
long_ratios=()
plain_ratios=()
for round in $(seq "$rounds"); do
  s=$(cost play-ours "$short")
  l=$(cost play-ours "$long")
  p=$(cost play-plain "$short")
  long_ratios+=("$(ratio "$s" "$l")")
  plain_ratios+=("$(ratio "$s" "$p")")
  printf "%-6s %10s %10s %12s %8s %8s\n" "$round" "$s" "$l" "$p" "${long_ratios[-1]}" "${plain_ratios[-1]}"
done
echo "median ratio short / long: $(printf '%s\n' "${long_ratios[@]}" | median)"
echo "median ratio short / SDL2_mixer's own loop of it: $(printf '%s\n' "${plain_ratios[@]}" | median)"
