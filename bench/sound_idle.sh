#!/usr/bin/env bash
# The idle cost of the sound devices: CPU time, wake-ups (context switches of every
# thread) and threads over 10 seconds with the device open, a MIDI piece loaded and
# nothing playing. Ours against SDL2_mixer opened plainly, in the same run.
#   bench/sound_idle.sh [build-dir] [seconds]
# SDL_AUDIODRIVER picks the output (default: dummy, which paces like a real device).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
seconds=${2:-10}
probe=$build/bench/sound_probe
midi=$top/res/data/MARDEN.MID
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
hz=$(getconf CLK_TCK)

switches() {  # every thread's voluntary and involuntary switches
  cat /proc/$1/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'
}
cpu_ticks() { awk '{print $14 + $15}' /proc/$1/stat; }

measure() {
  local mode=$1 pid out
  out=$(mktemp)
  "$probe" "$mode" "$midi" >"$out" &
  pid=$!
  for _ in $(seq 100); do grep -q ready "$out" && break; sleep 0.1; done
  sleep 1  # let start-up settle (and our device fall asleep)
  local s0 c0 s1 c1 threads rss
  s0=$(switches $pid); c0=$(cpu_ticks $pid)
  sleep "$seconds"
  s1=$(switches $pid); c1=$(cpu_ticks $pid)
  threads=$(ls /proc/$pid/task | wc -l)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  rm -f "$out"
  awk -v m="$mode" -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v t="$seconds" -v hz="$hz" \
      -v th="$threads" -v rss="$rss" 'BEGIN {
    printf "%-10s wakeups/s %7.1f   cpu %% of a core %6.3f   threads %3d   rss %6d kB\n",
           m, s / t, 100 * c / hz / t, th, rss }'
}

echo "driver $SDL_AUDIODRIVER, $seconds s each"
measure idle-plain
measure idle-ours
