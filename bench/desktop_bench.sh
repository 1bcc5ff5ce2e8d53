#!/usr/bin/env bash
# The desktop program against two baselines, all three in one run under one X server:
#   (a) a bare Qt widgets window with a menu bar          build/bench/desktop_baseline bare
#   (b) the same with SDL2_mixer open and a MIDI loaded   build/bench/desktop_baseline sdl
#   zarngame                                              build/bin/zarngame
#
#   bench/desktop_bench.sh [build-dir] [start-up runs] [idle seconds] [idle runs]
#
# Start-up: each program is started, paints its first frame, saves a picture of it and
# ends (zarngame through ZARNGAME_SNAPSHOT, the baselines through their picture
# argument), so all three do the same work. The time is the wall clock from just before
# the program is started to its exit, taken by this script; the peak memory is the
# maximum resident set size that /usr/bin/time reports for the same run. The runs of the
# three are interleaved, after one warm-up run each, and the medians are reported.
#
# Idle: each program is started and left open; zarngame gets Enter (through the X
# server, as a player's key) and its caption is checked to read "初級 - 0", so that a
# game is on and, once the conveyor has filled the bottom row, waits for the player.
# After a settling pause the CPU time of all threads (/proc/<pid>/task/*/schedstat)
# and their context switches, voluntary and involuntary (/proc/<pid>/task/*/status),
# are summed over the measuring window. zarngame is measured with its background
# music switched off (nothing plays) and, for comparison, with it on (the music plays).
#
# SDL_AUDIODRIVER picks the sound output (default dummy, which paces like a device).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-15}
idle_seconds=${3:-10}
idle_runs=${4:-3}
settle=3

if [[ -z "${ZARN_BENCH_IN_X:-}" ]]; then
  export ZARN_BENCH_IN_X=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$runs" "$idle_seconds" "$idle_runs"
fi

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
unset QT_QPA_PLATFORM ZARNGAME_SEED ZARNGAME_SNAPSHOT
baseline=$build/bench/desktop_baseline
game=$build/bin/zarngame
for program in "$baseline" "$game"; do
  [[ -x $program ]] || { echo "missing $program (build with ZARN_BENCH=ON)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=(bare sdl zarngame)
label_bare="(a) Qt window + menu bar"
label_sdl="(b) (a) + SDL2_mixer + MIDI"
label_zarngame="zarngame"

# The settings the game starts with: those of a first start (written by a warm-up run),
# and a copy with the background music off for the idle measurement.
mkdir -p "$work/config" "$work/quiet"
XDG_CONFIG_HOME=$work/config ZARNGAME_SNAPSHOT=$work/warm.png "$game" 2>/dev/null
mkdir -p "$work/quiet/zarngame"
sed 's/"MidiSound"=dword:00000001/"MidiSound"=dword:00000000/' \
  "$work/config/zarngame/settings.reg" >"$work/quiet/zarngame/settings.reg"
grep -q '"MidiSound"=dword:00000000' "$work/quiet/zarngame/settings.reg"

command_of() {  # the command line of a program; $2: the picture to save, or none
  case $1 in
    bare | sdl) echo "$baseline $1 ${2:-}" ;;
    zarngame) echo "$game" ;;
  esac
}

run_once() {  # one start to first frame and exit: prints "ms kB"
  local name=$1 picture=$work/$1.png t0 t1
  rm -f "$picture"
  t0=$EPOCHREALTIME
  if [[ $name == zarngame ]]; then
    XDG_CONFIG_HOME=$work/config ZARNGAME_SNAPSHOT=$picture \
      /usr/bin/time -f %M -o "$work/rss" $(command_of zarngame) 2>/dev/null
  else
    /usr/bin/time -f %M -o "$work/rss" $(command_of "$name" "$picture") 2>/dev/null
  fi
  t1=$EPOCHREALTIME
  [[ -s $picture ]] || { echo "$name saved no picture" >&2; exit 1; }
  awk -v a="$t0" -v b="$t1" -v kb="$(tail -n1 "$work/rss")" 'BEGIN {printf "%.1f %d\n", (b - a) * 1000, kb}'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for name in "${names[@]}"; do run_once "$name" >/dev/null; done  # warm the caches
for ((i = 0; i < runs; i++)); do
  for name in "${names[@]}"; do run_once "$name" >>"$work/start_$name"; done
done

cpu_ns() {  # every thread's time on a CPU so far
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%d\n", n}'
}
switches() {  # every thread's context switches so far
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n + 0}'
}

idle_once() {  # $1 name, $2 settings folder (zarngame): prints "cpu-ms wakeups threads hwm-kB"
  local name=$1 config=${2:-} pid window title c0 s0 c1 s1 threads hwm
  if [[ $name == zarngame ]]; then
    XDG_CONFIG_HOME=$config "$game" 2>/dev/null &
  else
    $(command_of "$name") 2>/dev/null &
  fi
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1) ||
    { echo "$name showed no window" >&2; kill "$pid"; exit 1; }
  if [[ $name == zarngame ]]; then
    sleep 0.5
    xdotool windowfocus --sync "$window" key Return
    for _ in $(seq 50); do
      title=$(xdotool getwindowname "$window")
      [[ $title == "初級 - 0" ]] && break
      sleep 0.1
    done
    [[ $title == "初級 - 0" ]] || { echo "zarngame: no game began (caption '$title')" >&2; kill "$pid"; exit 1; }
  fi
  sleep "$settle"
  c0=$(cpu_ns "$pid"); s0=$(switches "$pid")
  sleep "$idle_seconds"
  c1=$(cpu_ns "$pid"); s1=$(switches "$pid")
  threads=$(ls /proc/"$pid"/task | wc -l)
  hwm=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (c1 - c0) / 1000000 )) $((s1 - s0)) $threads $hwm"
}

for ((i = 0; i < idle_runs; i++)); do
  idle_once bare >>"$work/idle_bare"
  idle_once sdl >>"$work/idle_sdl"
  idle_once zarngame "$work/quiet" >>"$work/idle_zarngame"
  idle_once zarngame "$work/config" >>"$work/idle_music"
done

column_median() { awk -v c="$2" '{print $c}' "$1" | median; }
ref_ms=$(column_median "$work/start_sdl" 1)
ref_kb=$(column_median "$work/start_sdl" 2)

echo "Start-up: start to first painted frame (saved) and exit, wall clock; medians of $runs runs"
printf "%-30s %9s %7s %11s %7s\n" program "start ms" "× (b)" "peak MB" "× (b)"
for name in "${names[@]}"; do
  label=label_$name
  ms=$(column_median "$work/start_$name" 1)
  kb=$(column_median "$work/start_$name" 2)
  awk -v l="${!label}" -v ms="$ms" -v kb="$kb" -v rms="$ref_ms" -v rkb="$ref_kb" 'BEGIN {
    printf "%-30s %9.0f %7.2f %11.1f %7.2f\n", l, ms, ms / rms, kb / 1024, kb / rkb }'
done
echo
echo "Idle: ${idle_seconds} s after a ${settle} s pause (zarngame: a game waits for the player); medians of $idle_runs runs"
printf "%-30s %12s %14s %9s %11s\n" program "CPU ms" "wake-ups" threads "VmHWM MB"
label_music="zarngame, music playing"
for name in bare sdl zarngame music; do
  label=label_$name
  [[ $name == zarngame ]] && label_zarngame="zarngame, nothing playing"
  awk -v l="${!label}" -v cpu="$(column_median "$work/idle_$name" 1)" -v sw="$(column_median "$work/idle_$name" 2)" \
      -v th="$(column_median "$work/idle_$name" 3)" -v hwm="$(column_median "$work/idle_$name" 4)" 'BEGIN {
    printf "%-30s %12.0f %14.0f %9d %11.1f\n", l, cpu, sw, th, hwm / 1024 }'
done
echo "(SDL_AUDIODRIVER=$SDL_AUDIODRIVER; CPU ms is the time on a CPU of all threads together)"
