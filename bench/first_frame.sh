#!/usr/bin/env bash
# How long a player waits for the window and for the program to end once it is closed,
# measured from outside the same way for every program (bench/window_clock): launch to
# the first window pixels that are not all of one colour, and the close request
# (WM_DELETE_WINDOW, sent 1 s after the first frame) to the end of the process. The runs
# are interleaved after one warm-up run each, under one X server; medians, and ratios to
# the bare Qt window.
#
#   bench/first_frame.sh [build-dir] [runs] [label=other-zarngame...]
#
# Rows: (a) a bare Qt window with a menu bar, linked with Qt alone; the same linked with
# the sound libraries it never calls (what loading them costs a start); the same while a
# thread of its own loads them (dlopen) from the start, what loading them later would
# leave of that cost; zarngame with
# its music on and off; zarngame's first start (no settings file: it writes the whole
# layout before its first frame); zarngame with every symbol bound at start (LD_BIND_NOW=1, what
# immediate binding costs at most: the hardening flag -z now binds only the
# executable's own); and every further zarngame named, e.g. one built from an earlier
# commit ("before=/tmp/old/build/bin/zarngame") or with other link flags, with the music
# on, each in a settings folder of its own.
#
# SDL_AUDIODRIVER picks the sound output (default dummy); for pipewire and pulseaudio
# the private PipeWire of bench/desktop_bench.sh runs for the whole script.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-21}
shift $(($# > 2 ? 2 : $#))
others=("$@")
source "$top/scripts/sound_server.sh"
source "$top/bench/bench_common.sh"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
server=
[[ $SDL_AUDIODRIVER == dummy ]] || bench_server_possible

if [[ -z "${ZARN_BENCH_IN_X:-}" ]]; then
  export ZARN_BENCH_IN_X=1
  in_x=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$runs" "${others[@]}")
  [[ -n $server ]] && exec dbus-run-session -- "${in_x[@]}"
  exec "${in_x[@]}"
fi

desktop_programs "$build"
drivers=("$SDL_AUDIODRIVER")
if [[ -n $server ]]; then
  bench_work_and_server
else
  [[ $SDL_AUDIODRIVER == dummy ]] || { echo "no PipeWire here: use SDL_AUDIODRIVER=dummy" >&2; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
fi
# A first start's settings (the music on), and a copy with the music off.
first_start_settings "$work/music" "$work/quiet"

names=(bare libs late music quiet first bindnow)
declare -A label=([bare]="(a) Qt window + menu bar" [libs]="(a) + sound libraries linked"
                  [late]="(a) + sound libraries on a thread"
                  [music]="zarngame, music on" [quiet]="zarngame, music off"
                  [first]="zarngame, first start"
                  [bindnow]="zarngame, LD_BIND_NOW=1")
declare -A other
for ((i = 0; i < ${#others[@]}; i++)); do
  names+=("other$i")
  label[other$i]="zarngame, ${others[$i]%%=*}"
  other[other$i]=${others[$i]#*=}
  cp -r "$work/music" "$work/other$i"
done

run_once() {  # prints "first-frame-ms exit-ms peak-kB"
  local name=$1
  case $name in
    bare) clock_once "$work/none" - "$bare" bare ;;
    libs) clock_once "$work/none" - "$baseline" bare ;;
    late) clock_once "$work/none" - "$bare" late ;;
    music | quiet) clock_once "$work/$name" - "$game" ;;
    first) rm -rf "$work/first" && mkdir "$work/first" && clock_once "$work/first" - "$game" ;;
    bindnow) clock_once "$work/music" LD_BIND_NOW=1 "$game" ;;
    other*) clock_once "$work/$name" - "${other[$name]}" ;;
  esac
}

for name in "${names[@]}"; do run_once "$name" >/dev/null; done
for ((i = 0; i < runs; i++)); do
  for name in "${names[@]}"; do run_once "$name" >>"$work/times_$name"; done
done

column_median() { awk -v c="$2" '{print $c}' "$work/times_$1" | median; }
ref_frame=$(column_median bare 1)
ref_exit=$(column_median bare 2)
echo "Launch to first frame, close request to exit, from outside; medians of $runs runs"
printf "%-34s %14s %7s %9s %7s %8s\n" program "first frame ms" "× (a)" "exit ms" "(a) +" "peak MB"
for name in "${names[@]}"; do
  awk -v l="${label[$name]}" -v f="$(column_median "$name" 1)" -v e="$(column_median "$name" 2)" \
      -v k="$(column_median "$name" 3)" -v rf="$ref_frame" -v re="$ref_exit" 'BEGIN {
    printf "%-34s %14.1f %7.2f %9.1f %7.1f %8.1f\n", l, f, f / rf, e, e - re, k / 1024 }'
done
echo "(SDL_AUDIODRIVER=$SDL_AUDIODRIVER)"
