#!/usr/bin/env bash
# How long a player waits for the window, told apart from how long the process takes to
# end: each program is started, paints its first frame, saves a picture of it and ends
# (zarngame through ZARNGAME_SNAPSHOT, the baselines of bench/desktop_baseline through
# their picture argument). "first frame" is launch to the picture's modification time,
# "exit" launch to the end of the process, both wall clock. The runs are interleaved
# after one warm-up run each, under one X server; medians, and ratios to the bare window.
#
#   bench/first_frame.sh [build-dir] [runs]
#
# SDL_AUDIODRIVER picks the sound output (default dummy).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-21}
source "$top/bench/bench_common.sh"

if [[ -z "${ZARN_BENCH_IN_X:-}" ]]; then
  export ZARN_BENCH_IN_X=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$runs"
fi

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
desktop_programs "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A first start's settings (the music on), and a copy with the music off.
first_start_settings "$work/music" "$work/quiet"

names=(bare sdl music quiet)
declare -A label=([bare]="(a) Qt window + menu bar" [sdl]="(b) (a) + SDL2_mixer + MIDI"
                  [music]="zarngame, music on" [quiet]="zarngame, music off")

run_once() {  # prints "first-frame-ms exit-ms"
  local name=$1 picture=$work/$1.png t0 t1
  rm -f "$picture"
  t0=$EPOCHREALTIME
  case $name in
    bare | sdl) "$baseline" "$name" "$picture" 2>/dev/null ;;
    *) XDG_CONFIG_HOME=$work/$name ZARNGAME_SNAPSHOT=$picture "$game" 2>/dev/null ;;
  esac
  t1=$EPOCHREALTIME
  [[ -s $picture ]] || { echo "$name saved no picture" >&2; exit 1; }
  awk -v a="$t0" -v b="$t1" -v m="$(stat -c %.9Y "$picture")" 'BEGIN {printf "%.1f %.1f\n", (m - a) * 1000, (b - a) * 1000}'
}

for name in "${names[@]}"; do run_once "$name" >/dev/null; done
for ((i = 0; i < runs; i++)); do
  for name in "${names[@]}"; do run_once "$name" >>"$work/times_$name"; done
done

column_median() { awk -v c="$2" '{print $c}' "$work/times_$1" | median; }
ref_frame=$(column_median bare 1)
ref_exit=$(column_median bare 2)
echo "Launch to first frame (picture saved) and to exit, wall clock; medians of $runs runs"
printf "%-30s %14s %7s %9s %7s\n" program "first frame ms" "× (a)" "exit ms" "× (a)"
for name in "${names[@]}"; do
  awk -v l="${label[$name]}" -v f="$(column_median "$name" 1)" -v e="$(column_median "$name" 2)" \
      -v rf="$ref_frame" -v re="$ref_exit" 'BEGIN {
    printf "%-30s %14.0f %7.2f %9.0f %7.2f\n", l, f, f / rf, e, e / re }'
done
echo "(SDL_AUDIODRIVER=$SDL_AUDIODRIVER)"
