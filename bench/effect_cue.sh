#!/usr/bin/env bash
# What one effect file costs the real program when its cue comes: the start sound
# (WaveFile1) set to each of a few files, a game started with Enter and F1 pressed at
# once behind it, as a player would. For each file:
#   F1 ms   from the keys sent (one xdotool call) to the help dialog's window on screen
#   RSS MB  the resident set a second after the dialog showed, and its peak (VmHWM)
# each beside the shipped ZN_START.WAV measured in the same run, as a ratio.
#
#   bench/effect_cue.sh [program] [runs]
#
# The files, made here: the shipped one; 8-bit mono wave files of 4 MiB at 2000 Hz
# (35 minutes), 60 MiB at 8000 Hz (2 hours) and 4 KB at 1 Hz; and one of the longest
# effects the game decodes, 23.8 s of 8-bit mono at 22.05 kHz (512 KiB), which the
# sound library converts through 8 MiB. Runs under its own
# Xvfb with SDL's dummy driver; the medians of `runs` starts each are reported.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=$(realpath "${1:-$top/build/bin/zarngame}")
runs=${2:-3}
if [[ -z "${ZARN_BENCH_IN_X:-}" ]]; then
  export ZARN_BENCH_IN_X=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$game" "$runs"
fi
unset QT_QPA_PLATFORM ZARNGAME_SEED ZARNGAME_SNAPSHOT
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 143' TERM INT HUP

# A PCM wave of <data bytes> at <rate> with <channels> and <bits>, silence, into <file>.
wave() {
  local frame=$(($4 * $5 / 8))
  perl -e 'my ($n, $r, $c, $b, $f) = @ARGV; print pack("A4VA4A4VvvVVvvA4V", "RIFF", 36 + $n, "WAVE",
             "fmt ", 16, 1, $c, $r, $r * $f, $f, $b, "data", $n)' "$2" "$3" "$4" "$5" "$frame" >"$1"
  if (($5 == 8)); then head -c "$2" /dev/zero | tr '\0' '\200'; else head -c "$2" /dev/zero; fi >>"$1"
}
wave "$work/low_2000.wav" $((4 << 20)) 2000 1 8
wave "$work/big_8000.wav" $((60 << 20)) 8000 1 8
wave "$work/one_hz.wav" 4096 1 1 8
wave "$work/bound.wav" $((512 << 10)) 22050 1 8
names=(shipped low_2000 big_8000 one_hz bound)
declare -A file=([shipped]=ZN_START.WAV [low_2000]=$work/low_2000.wav [big_8000]=$work/big_8000.wav
  [one_hz]=$work/one_hz.wav [bound]=$work/bound.wav)
declare -A label=([shipped]="shipped ZN_START.WAV" [low_2000]="4 MiB, 8-bit mono 2000 Hz"
  [big_8000]="60 MiB, 8-bit mono 8000 Hz" [one_hz]="4 KB, 8-bit mono 1 Hz"
  [bound]="512 KiB, 8-bit mono 22.05 kHz")

# A first start writes the settings; each case then names its file as WaveFile1.
mkdir -p "$work/first"
XDG_CONFIG_HOME=$work/first ZARNGAME_SNAPSHOT=$work/first/warm.png "$game" 2>/dev/null
for name in "${names[@]}"; do
  mkdir -p "$work/$name/zarngame"
  sed "s|^\"WaveFile1\"=.*|\"WaveFile1\"=\"${file[$name]}\"|" "$work/first/zarngame/settings.reg" \
    >"$work/$name/zarngame/settings.reg"
done

now_ms() { date +%s%3N; }

# One start with the case's settings: prints "F1-ms rss-kB hwm-kB".
cue_once() {
  local config=$work/$1 pid window start shown=
  XDG_CONFIG_HOME=$config "$game" 2>/dev/null &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1) ||
    { echo "$1: no window" >&2; kill "$pid"; exit 1; }
  sleep 1  # the sound module loads once the first frame is on screen
  xdotool windowfocus --sync "$window"
  start=$(now_ms)
  xdotool key Return F1
  for _ in $(seq 2000); do
    if (($(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l) > 1)); then shown=$(now_ms); break; fi
    sleep 0.005
  done
  [[ -n $shown ]] || { echo "$1: no help dialog" >&2; kill "$pid"; exit 1; }
  sleep 1
  local rss hwm
  rss=$(awk '/^VmRSS/ {print $2}' /proc/"$pid"/status)
  hwm=$(awk '/^VmHWM/ {print $2}' /proc/"$pid"/status)
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$((shown - start)) $rss $hwm"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for _ in $(seq "$runs"); do
  for name in "${names[@]}"; do cue_once "$name" >>"$work/out_$name"; done
done
printf "%-32s %7s %6s %8s %6s %8s %6s\n" "WaveFile1" "F1 ms" "×" "RSS MB" "×" "peak MB" "×"
for name in "${names[@]}"; do
  for column in 1 2 3; do
    declare "v$column=$(awk -v c=$column '{print $c}' "$work/out_$name" | median)"
    declare "b$column=$(awk -v c=$column '{print $c}' "$work/out_shipped" | median)"
  done
  awk -v l="${label[$name]}" -v f="$v1" -v r="$v2" -v h="$v3" -v bf="$b1" -v br="$b2" -v bh="$b3" 'BEGIN {
    printf "%-32s %7.0f %6.2f %8.1f %6.2f %8.1f %6.2f\n", l, f, f / bf, r / 1024, r / br, h / 1024, h / bh }'
done
echo "(medians of $runs starts; SDL_AUDIODRIVER=dummy; × against the shipped file in the same run)"
