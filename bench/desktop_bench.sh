#!/usr/bin/env bash
# The desktop program against two baselines, all three in one run under one X server:
#   (a) a bare Qt widgets window with a menu bar          build/bench/desktop_bare bare
#   (b) the same with SDL2_mixer open and a MIDI loaded   build/bench/desktop_baseline sdl
#   zarngame                                              build/bin/zarngame
# and, for start-up alone, (a) linked with the sound libraries (desktop_baseline bare),
# which tells what loading them costs a start.
#
#   bench/desktop_bench.sh [build-dir] [start-up runs] [idle seconds] [idle runs] [driver...]
#
# Start-up and exit, timed from outside the same way for every program by
# bench/window_clock: launch to the first window pixels that are not all of one colour,
# then, 1 s later, the close request (WM_DELETE_WINDOW) to the end of the process; the
# peak memory is the process's maximum resident set size. The runs are interleaved,
# after one warm-up run each, and the medians are reported.
#
# Idle: each program is started and left open; zarngame gets Enter (through the X
# server, as a player's key) and its caption is checked to read "初級 - 0", so that a
# game is on and, once the conveyor has filled the bottom row, waits for the player.
# After a settling pause the CPU time of all threads (/proc/<pid>/task/*/schedstat)
# and their context switches, voluntary and involuntary (/proc/<pid>/task/*/status),
# are summed over the measuring window. zarngame is measured with its background
# music switched off (nothing plays) and, for comparison, with it on (the music plays).
#
# Every measurement is made once per SDL driver asked for: dummy (which paces like a
# device), pipewire and pulseaudio by default, or the one SDL_AUDIODRIVER names. A real
# sound server costs time of its own, so a private PipeWire with WirePlumber,
# pipewire-pulse and a null sink (scripts/sound_server.sh) runs for the whole script;
# over each idle window its pipewire and pipewire-pulse processes are measured the same
# way, and the sink's state is read at the end. On the server's drivers the settling
# pause also waits, up to 15 s, for the sink to suspend, so that a program that lets
# its device go after a few quiet seconds is measured with it let go; the wait is shown.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$top/scripts/sound_server.sh"
source "$top/bench/proc_counters.sh"
source "$top/bench/bench_common.sh"
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-15}
idle_seconds=${3:-10}
idle_runs=${4:-3}
shift $(($# > 4 ? 4 : $#))
bench_drivers "$@"
settle=6  # past the 3 s after which the game closes a quiet device, see idle_once
suspend_bound=15

bench_server_possible
if [[ -z "${ZARN_BENCH_IN_X:-}" ]]; then
  export ZARN_BENCH_IN_X=1
  in_x=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$runs" "$idle_seconds" "$idle_runs" "${drivers[@]}")
  [[ -n $server ]] && exec dbus-run-session -- "${in_x[@]}"
  exec "${in_x[@]}"
fi

desktop_programs "$build"

bench_work_and_server
[[ -n $server ]] || export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
names=(bare libs sdl zarngame)
label_bare="(a) Qt window + menu bar"
label_libs="(a) + sound libraries linked"
label_sdl="(b) (a) + SDL2_mixer + MIDI"
label_zarngame="zarngame"

# The settings the game starts with: those of a first start (written by a warm-up run),
# and a copy with the background music off for the idle measurement.
first_start_settings "$work/config" "$work/quiet"

command_of() {  # the command line of a program
  case $1 in
    bare) echo "$bare bare" ;;
    libs) echo "$baseline bare" ;;
    sdl) echo "$baseline sdl" ;;
    zarngame) echo "$game" ;;
  esac
}

run_once() {  # one start, first frame, close and exit: prints "first-ms exit-ms kB"
  clock_once "$work/config" - $(command_of "$1") || { echo "$1: no first frame or no exit" >&2; exit 1; }
}

# $1 name, $2 settings folder (zarngame): prints "cpu-ms wake-ups threads hwm-kB", then
# for the server "pipewire-cpu-ms wake-ups pipewire-pulse-cpu-ms wake-ups", the sink's
# state and the seconds the sink took to suspend ("-" for whatever has no server).
idle_once() {
  local name=$1 config=${2:-} pid window title threads hwm took=- state=-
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
  # A thread that ends inside the window takes its counts out of /proc with it, so the
  # pause outlasts the game's closing of its device; a change is reported.
  sleep "$settle"
  local pids=("$pid")
  if [[ -n $server ]]; then
    if [[ $SDL_AUDIODRIVER != dummy ]]; then
      took=$(wait_for_sink_state SUSPENDED "$suspend_bound") || took=">$suspend_bound"
    fi
    pids+=("$(sound_server_pid pipewire)" "$(sound_server_pid pipewire-pulse)")
  fi
  threads=$(ls /proc/"$pid"/task | wc -l)
  mapfile -t figures < <(window_figures "$idle_seconds" "${pids[@]}")
  [[ -n $server ]] && state=$(sink_state)
  (($(ls /proc/"$pid"/task | wc -l) == threads)) ||
    echo "($name: threads came or went during the window; its figures are too low)" >&2
  hwm=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "${figures[0]} $threads $hwm ${figures[1]:-- -} ${figures[2]:-- -} $state $took"
}

column_median() { awk -v c="$2" '{print $c}' "$1" | median; }
column_first() { awk -v c="$2" 'NR == 1 {print $c}' "$1"; }

bench_driver() {
  export SDL_AUDIODRIVER=$1
  local out=$work/$1 i name label ms exit_ms kb ref_ms ref_exit
  mkdir -p "$out"
  for name in "${names[@]}"; do run_once "$name" >/dev/null; done  # warm the caches
  for ((i = 0; i < runs; i++)); do
    for name in "${names[@]}"; do run_once "$name" >>"$out/start_$name"; done
  done
  for ((i = 0; i < idle_runs; i++)); do
    idle_once bare >>"$out/idle_bare"
    idle_once sdl >>"$out/idle_sdl"
    idle_once zarngame "$work/quiet" >>"$out/idle_zarngame"
    idle_once zarngame "$work/config" >>"$out/idle_music"
  done

  ref_ms=$(column_median "$out/start_bare" 1)
  ref_exit=$(column_median "$out/start_bare" 2)
  echo "== SDL_AUDIODRIVER=$1"
  echo "Start-up: launch to first frame, close request to exit, from outside; medians of $runs runs"
  printf "%-30s %14s %7s %9s %7s %8s\n" program "first frame ms" "× (a)" "exit ms" "(a) +" "peak MB"
  for name in "${names[@]}"; do
    label=label_$name
    ms=$(column_median "$out/start_$name" 1)
    exit_ms=$(column_median "$out/start_$name" 2)
    kb=$(column_median "$out/start_$name" 3)
    awk -v l="${!label}" -v ms="$ms" -v e="$exit_ms" -v kb="$kb" -v rms="$ref_ms" -v re="$ref_exit" 'BEGIN {
      printf "%-30s %14.1f %7.2f %9.1f %7.1f %8.1f\n", l, ms, ms / rms, e, e - re, kb / 1024 }'
  done
  echo
  echo "Idle: ${idle_seconds} s after a ${settle} s pause (zarngame: a game waits for the player); medians of $idle_runs runs"
  echo "(pipewire, pipewire-pulse: the sound server over the same window; sink: its state at the end, the first run's)"
  printf "%-30s %7s %9s %4s %8s | %7s %9s | %7s %9s | %-9s %6s\n" program "CPU ms" wake-ups thr "HWM MB" \
    "pw ms" "pw wakes" "pp ms" "pp wakes" sink "susp s"
  for name in bare sdl zarngame music; do
    label=label_$name
    [[ $name == zarngame ]] && label=label_zarngame_idle
    local f=$out/idle_$name cells=() c
    for c in 1 2 3 4 5 6 7 8; do cells+=("$(column_median "$f" "$c")"); done
    printf "%-30s %7.0f %9.0f %4d %8.1f | %7s %9s | %7s %9s | %-9s %6s\n" "${!label}" \
      "${cells[0]}" "${cells[1]}" "${cells[2]}" "$(awk -v k="${cells[3]}" 'BEGIN {printf "%.1f", k / 1024}')" \
      "${cells[4]}" "${cells[5]}" "${cells[6]}" "${cells[7]}" "$(column_first "$f" 9)" "$(column_first "$f" 10)"
  done
  echo "(CPU ms is the time on a CPU of all threads together)"
  echo
}

label_music="zarngame, music playing"
label_zarngame_idle="zarngame, nothing playing"
for driver in "${drivers[@]}"; do bench_driver "$driver"; done
