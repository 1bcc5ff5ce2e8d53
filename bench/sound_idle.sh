#!/usr/bin/env bash
# The idle cost of the sound devices: CPU time, wake-ups (context switches of every
# thread) and threads over a window of some seconds with the device open, a MIDI piece
# loaded and nothing playing, and then with the piece playing. Ours against SDL2_mixer opened plainly, in the same run,
# for each SDL driver asked for:
#   bench/sound_idle.sh [build-dir] [seconds] [driver...]
# The drivers default to dummy (which paces like a real device), pipewire and
# pulseaudio; SDL_AUDIODRIVER, when set, names the only one.
#
# A real sound server costs its own time as well: a private PipeWire with WirePlumber,
# pipewire-pulse and a null sink (scripts/sound_server.sh) runs for the whole script,
# and its pipewire and pipewire-pulse processes are measured over the same window as the
# probe, together with the sink's state at the end of it ("server alone": no client).
# Before each window the script waits up to 15 s for the sink to suspend, so that a
# device let go after a few quiet seconds is measured asleep; that wait is reported.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$top/scripts/sound_server.sh"
source "$top/bench/proc_counters.sh"
source "$top/bench/bench_common.sh"
build=$(cd "${1:-$top/build}" && pwd)
seconds=${2:-10}
shift $(($# > 2 ? 2 : $#))
bench_drivers "$@"
probe=$build/bench/sound_probe
midi=$top/res/data/MARDEN.MID
suspend_bound=15

bench_server_possible
if [[ -n $server && -z ${ZARN_SOUND_SESSION:-} ]]; then
  export ZARN_SOUND_SESSION=1
  exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$build" "$seconds" "${drivers[@]}"
fi

bench_work_and_server

measure() {  # $1 the probe's mode, or "none" for the server alone
  local mode=$1 pid= took=- state=- threads=0 rss=0
  local pids=()
  if [[ $mode != none ]]; then
    "$probe" "$mode" "$midi" >"$work/out" 2>"$work/err" &
    pid=$!
    pids+=("$pid")
    sound_server_wait 10 grep -q ready "$work/out" ||
      { echo "$mode did not start: $(cat "$work/err")" >&2; kill "$pid"; return; }
  fi
  # Past the 3 s after which our quiet device closes: a thread that ends inside the
  # window takes its counts out of /proc with it.
  sleep 5
  if [[ -n $server && $mode != play-* ]]; then
    took=$(wait_for_sink_state SUSPENDED "$suspend_bound") || took=">$suspend_bound"
  fi
  if [[ -n $server ]]; then
    pids+=("$(sound_server_pid pipewire)" "$(sound_server_pid pipewire-pulse)")
  fi
  [[ -n $pid ]] && threads=$(ls /proc/"$pid"/task | wc -l)
  mapfile -t figures < <(window_figures "$seconds" "${pids[@]}")
  [[ -n $server ]] && state=$(sink_state)
  if [[ -n $pid ]]; then
    (($(ls /proc/"$pid"/task | wc -l) == threads)) ||
      echo "($mode: threads came or went during the window; its figures are too low)"
    rss=$(awk '/VmRSS/ {print $2}' /proc/"$pid"/status)
    kill "$pid"; wait "$pid" 2>/dev/null || true
  else
    figures=("- -" "${figures[@]}")
  fi
  [[ -n $server ]] || figures+=("- -" "- -")
  awk -v m="$mode" -v t="$seconds" -v th="$threads" -v rss="$rss" -v took="$took" -v state="$state" \
      -v p="${figures[0]}" -v pw="${figures[1]}" -v pp="${figures[2]}" '
    function rate(pair,   f) { split(pair, f, " "); return f[2] == "-" ? "-" : sprintf("%.1f", f[2] / t) }
    function ms(pair,   f) { split(pair, f, " "); return f[1] }
    BEGIN {
      printf "%-12s %9s %7s %4s %7s | %9s %7s | %9s %7s | %-9s %6s\n", m == "none" ? "server alone" : m,
             rate(p), ms(p), th, rss, rate(pw), ms(pw), rate(pp), ms(pp), state, took }'
}

for driver in "${drivers[@]}"; do
  export SDL_AUDIODRIVER=$driver
  echo "driver $driver, $seconds s windows (wake-ups per second, CPU ms over the window)"
  printf "%-12s %9s %7s %4s %7s | %9s %7s | %9s %7s | %-9s %6s\n" "" "probe w/s" "CPU ms" thr "RSS kB" \
    "pw w/s" "CPU ms" "pw-pulse" "CPU ms" sink "susp s"
  [[ -n $server && $driver == dummy ]] && measure none
  measure idle-plain
  measure idle-ours
  # The same piece playing: what the music costs beside the plain library.
  measure play-plain
  measure play-ours
done
