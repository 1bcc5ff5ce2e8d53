#!/usr/bin/env bash
# How long the real program takes to end on SIGTERM, by what lies at its sound module's
# name: its own module (the baseline, in the same run), a FIFO, and a module whose load
# never ends (built with the tests). Offscreen, SDL's dummy driver, the program laid out
# as an install under the build folder; SIGTERM once the module is mapped or refused,
# and the time taken until the process is reaped. A build of another commit, given
# second, is measured on the same layouts in the same run, the runs interleaved; a
# program still there after 5 s is killed and shows as "> 5000".
#
#   bench/module_end.sh [build folder] [baseline build folder]
#
# Each figure is the median of `runs` starts (ZARN_END_RUNS, default 5), in ms.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$top/build}")
before=${2:+$(realpath "$2")}
runs=${ZARN_END_RUNS:-5}
hanging=$build/qt/tests/libzarn_hanging_module.so
[[ -f $hanging ]] || { echo "no $hanging (build with the tests)" >&2; exit 1; }

# Under the build folder: the game loads nothing from /tmp.
work=$(mktemp -d "$build/module-end.XXXXXX")
pid=
cleanup() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# layout <build> <folder> <what>: the build's program and data laid out as an install,
# with <what> at the module's name (own, fifo or hanging).
layout() {
  mkdir -p "$2/bin" "$2/lib/zarngame" "$2/share"
  cp "$1/bin/zarngame" "$2/bin/"
  cp -r "$1/share/zarngame" "$2/share/"
  local module=$2/lib/zarngame/zarngame-sound.so
  case $3 in
    own) cp "$1/lib/zarngame/zarngame-sound.so" "$module" ;;
    fifo) mkfifo "$module" ;;
    hanging) cp "$hanging" "$module" ;;
  esac
}

# end_ms <prefix>: starts the program there, and once its module is mapped or refused
# (or 3 s have gone), sends SIGTERM; prints the ms until it is gone.
end_ms() {
  local module=$1/lib/zarngame/zarngame-sound.so log=$work/run.log start finish watchdog
  (cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    ZARNGAME_SOUND_DEBUG=1 XDG_CONFIG_HOME="$work/config" "$1/bin/zarngame" "$1/share/zarngame/ZARN.BMP") \
    >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 60); do
    grep -qF "$module" "/proc/$pid/maps" 2>/dev/null && break
    grep -q "no sound module" "$log" && break
    sleep 0.05
  done
  sleep 0.5  # the first frame's work settled
  (sleep 5; kill -KILL "$pid" 2>/dev/null) &
  watchdog=$!
  start=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  finish=$(date +%s%N)
  kill "$watchdog" 2>/dev/null || true
  wait "$watchdog" 2>/dev/null || true
  pid=
  echo $(((finish - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { m = v[int((NR + 1) / 2)]; print (m >= 5000 ? "> 5000" : m) }'; }

sides=(after)
[[ -n $before ]] && sides+=(before)
cases=(own fifo hanging)
for side in "${sides[@]}"; do
  from=$build
  [[ $side == before ]] && from=$before
  for what in "${cases[@]}"; do layout "$from" "$work/$side-$what" "$what"; done
done

for ((round = 1; round <= runs; ++round)); do
  for side in "${sides[@]}"; do
    for what in "${cases[@]}"; do
      end_ms "$work/$side-$what" >>"$work/$side-$what.ms"
    done
  done
done

printf '%-8s %-10s %10s %12s\n' build module "end ms" "× own"
for side in "${sides[@]}"; do
  own=$(median <"$work/$side-own.ms")
  for what in "${cases[@]}"; do
    figure=$(median <"$work/$side-$what.ms")
    ratio=$(awk -v a="${figure#> }" -v b="$own" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }')
    [[ $figure == ">"* ]] && ratio="> $ratio"
    printf '%-8s %-10s %10s %12s\n' "$side" "$what" "$figure" "$ratio"
  done
done
