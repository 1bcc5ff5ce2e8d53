#!/usr/bin/env bash
# The real program pointed at music files that once cost a core or held it, against the
# shipped piece in the same run: for each, the game starts under its own Xvfb with its
# settings' music file set to the piece, plays for some seconds, and is sent SIGTERM.
#   bench/music_files.sh [build-dir] [seconds]
# Columns: CPU ms of the whole process over the window (after 3 s to start), its RSS at
# the end of it, the time from F1 (pressed once the window is measured) to the help
# window on screen, the time from SIGTERM to the end of the process, and the bytes its
# ZARNGAME_SOUND_DEBUG=1 log holds. The game is started with F2, which starts the music.
# SDL's dummy driver paces like a device.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
seconds=${2:-10}
game=$build/bin/zarngame
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb

. "$top/bench/bench_common.sh"
bench_work_and_xvfb

# One note of 31 ms (34 bytes); the same at time-code division (25 frames of 40 ticks);
# 4 MiB of note ons at delta 0 by running status, some 1.4 million.
printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk\0\0\0\14\0\220\74\144\36\200\74\0\0\377\57\0' >"$work/short.mid"
printf 'MThd\0\0\0\6\0\0\0\1\347\50MTrk\0\0\0\14\0\220\74\144\36\200\74\0\0\377\57\0' >"$work/smpte.mid"
notes=1398000
{
  printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk'
  perl -e 'print pack("N", 4 + 3 * ($ARGV[0] - 1) + 4 + 4)' "$notes"
  printf '\0\220\74\144'
  perl -e 'print "\x00\x3d\x64" x ($ARGV[0] - 1)' "$notes"
  printf '\36\74\0\0\377\57\0'
} >"$work/dense.mid"

# Within the bounds, yet slow to synthesise: 512 note ons, each followed by a reset of all
# controllers, which the synthesiser applies to every voice it holds (some 400 ms).
{
  printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk'
  perl -e 'print pack("N", 8 * 512 + 5)'
  perl -e 'print "\x00\x90\x3c\x7f\x00\xb0\x79\x00" x 512'
  printf '\203\140\377\57\0'
} >"$work/heavy.mid"

process_ms() {
  awk -v hz="$(getconf CLK_TCK)" '{sub(/.*\) /, ""); printf "%.0f\n", ($12 + $13) * 1000 / hz}' /proc/"$1"/stat
}

run() {  # $1 label, $2 the music file
  local home=$work/$1 pid before after rss t0 t1 f1 windows window
  mkdir -p "$home/zarngame"
  printf '[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Files]\n"MidiFile1"="%s"\n' "$2" >"$home/zarngame/settings.reg"
  XDG_CONFIG_HOME=$home ZARNGAME_SOUND_DEBUG=1 "$game" >/dev/null 2>"$home/log" &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  sleep 2
  xdotool key --window "$window" F2
  sleep 2
  before=$(process_ms "$pid")
  sleep "$seconds"
  after=$(process_ms "$pid")
  rss=$(awk '/VmRSS/ {print $2}' /proc/"$pid"/status)
  windows=$(xdotool search --onlyvisible --pid "$pid" | wc -l)
  t0=$(date +%s%N)
  xdotool key --window "$window" F1
  while (($(xdotool search --onlyvisible --pid "$pid" | wc -l) <= windows)); do
    (($(date +%s%N) - t0 < 20000000000)) || break
  done
  f1=$((($(date +%s%N) - t0) / 1000000))
  t0=$(date +%s%N)
  kill -TERM "$pid"
  local ended
  for _ in $(seq 1000); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
  t1=$(date +%s%N)
  ended=$(((t1 - t0) / 1000000))
  # A program still running after 10 s is killed and its end reported as not come.
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; ended=">10000"; fi
  wait "$pid" 2>/dev/null || true
  printf "%-8s %8s %8s %8s %9s %9s\n" "$1" "$((after - before))" "$rss" "$f1" "$ended" "$(wc -c <"$home/log")"
}

echo "the real program, $seconds s windows, dummy driver"
printf "%-8s %8s %8s %8s %9s %9s\n" file "CPU ms" "RSS kB" "F1 ms" "TERM ms" "log B"
run shipped "$top/res/data/MARDEN.MID"
run short "$work/short.mid"
run smpte "$work/smpte.mid"
run dense "$work/dense.mid"
run heavy "$work/heavy.mid"
