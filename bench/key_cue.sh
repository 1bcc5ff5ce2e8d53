#!/usr/bin/env bash
# What a key costs the real program while its music is slow to synthesise, against the
# shipped piece, for two builds in the same run (say, main before a change and after).
#   bench/key_cue.sh <before build> <after build> [runs] [presses]
# For each build and piece, the game starts under its own Xvfb with its settings' music
# file set to the piece, F2 starts a game and its music, and then, `presses` times at
# random moments, a column key is sent (its lift, and the conveyor's steps after it, cue
# the slide sound), and last a column key and F1 in one xdotool call: the help window can
# only show once the key has been handled.
#   key ms   from the last keys sent to the help window on screen (median and worst)
#   UI waits the interface thread's waits on a lock of 10 ms or more over the presses
#            (strace -T on that thread alone), their number a start and the longest
#   TERM ms  from SIGTERM, sent at a random moment of play, to the end of the process
#            (median and worst)
# The slow piece: 512 note ons at one instant, each followed by a reset of all
# controllers, which the synthesiser applies to every voice it holds, some 400 ms for
# one buffer (in FluidSynth alone; less with the soundfont here), looped every half
# second; and that burst in every buffer for 3 s. SDL's dummy driver paces like a device.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
before=$(cd "${1:?before build}" && pwd)
after=$(cd "${2:?after build}" && pwd)
runs=${3:-3}
presses=${4:-8}
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
unset ZARNGAME_SEED ZARNGAME_SNAPSHOT

. "$top/bench/bench_common.sh"
bench_work_and_xvfb

{
  printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk'
  perl -e 'print pack("N", 8 * 512 + 5)'
  perl -e 'print "\x00\x90\x3c\x7f\x00\xb0\x79\x00" x 512'
  printf '\203\140\377\57\0'
} >"$work/heavy.mid"
# The same burst in each of 120 buffers in a row (24 ticks, 25 ms apart): within the
# bounds of 1024 events a buffer and 131072 a file, and a synthesiser behind for 3 s.
{
  printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk'
  perl -e 'print pack("N", 120 * 8 * 512 + 4)'
  perl -e 'for (1 .. 120) { print $_ == 1 ? "\x00" : "\x18", "\x90\x3c\x7f\x00\xb0\x79\x00",
                                  "\x00\x90\x3c\x7f\x00\xb0\x79\x00" x 511 }'
  printf '\30\377\57\0'
} >"$work/stream.mid"
declare -A piece=([shipped]=$top/res/data/MARDEN.MID [heavy]=$work/heavy.mid [stream]=$work/stream.mid)
pieces=(shipped heavy stream)

now_ns() { date +%s%N; }
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }

# One start: appends "key-ms" lines to <out>.keys and a "TERM-ms" line to <out>.term.
run_once() {  # $1 build, $2 piece name, $3 out
  local home=$work/home_$RANDOM pid window count t0 shown
  mkdir -p "$home/zarngame"
  printf '[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Files]\n"MidiFile1"="%s"\n' "${piece[$2]}" \
    >"$home/zarngame/settings.reg"
  XDG_CONFIG_HOME=$home "$1/bin/zarngame" >/dev/null 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  sleep 2
  xdotool windowfocus --sync "$window"
  xdotool key F2
  sleep 2
  strace -T -e trace=futex -p "$pid" -o "$home/futex" 2>/dev/null &
  local tracer=$!
  sleep 0.5
  for _ in $(seq "$presses"); do
    sleep "0.$((300 + RANDOM % 500))"
    xdotool key a
  done
  kill "$tracer"
  wait "$tracer" 2>/dev/null || true
  awk -F'<' '/FUTEX_WAIT/ {v = $NF * 1000; if (v >= 10) {n++; if (v > m) m = v}} END {printf "%d %.0f\n", n, m}' \
    "$home/futex" >>"$3.waits"
  # The help window pauses the music (the game's window is no longer active), so once.
  sleep "0.$((300 + RANDOM % 500))"
  count=$(windows_of "$pid")
  t0=$(now_ns)
  xdotool key a F1
  shown=
  while (($(now_ns) - t0 < 10000000000)); do
    if (($(windows_of "$pid") > count)); then shown=$(now_ns); break; fi
  done
  [[ -n $shown ]] && echo $(((shown - t0) / 1000000)) >>"$3.keys"
  for shown in $(xdotool search --onlyvisible --pid "$pid"); do
    [[ $shown == "$window" ]] || xdotool windowfocus --sync "$shown" key Escape
  done
  while (($(windows_of "$pid") > count)) && (($(now_ns) - t0 < 20000000000)); do sleep 0.01; done
  xdotool windowfocus --sync "$window"
  sleep 1
  sleep "0.$RANDOM"
  t0=$(now_ns)
  kill -TERM "$pid"
  while kill -0 "$pid" 2>/dev/null && (($(now_ns) - t0 < 10000000000)); do sleep 0.002; done
  local ended=$((($(now_ns) - t0) / 1000000))
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; ended=10000; fi
  wait "$pid" 2>/dev/null || true
  echo "$ended" >>"$3.term"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
worst() { sort -n | tail -1; }

for _ in $(seq "$runs"); do
  for name in "${pieces[@]}"; do
    run_once "$before" "$name" "$work/before_$name"
    run_once "$after" "$name" "$work/after_$name"
  done
done

echo "the real program, dummy driver; $runs starts × $presses presses each"
printf "%-8s %-8s %7s %6s %7s %9s %8s %6s %6s %12s\n" build piece "key ms" worst "× bef." "UI waits" longest \
  "TERM" worst "TERM × bef."
for name in "${pieces[@]}"; do
  b=$(median <"$work/before_$name.term")
  kb=$(median <"$work/before_$name.keys")
  for side in before after; do
    k=$(median <"$work/${side}_$name.keys")
    w=$(worst <"$work/${side}_$name.keys")
    n=$(awk '{s += $1} END {printf "%.1f", s / NR}' "$work/${side}_$name.waits")
    l=$(awk '{print $2}' "$work/${side}_$name.waits" | worst)
    t=$(median <"$work/${side}_$name.term")
    tw=$(worst <"$work/${side}_$name.term")
    awk -v s="$side" -v p="$name" -v k="$k" -v w="$w" -v kb="$kb" -v n="$n" -v l="$l" -v t="$t" -v tw="$tw" \
      -v b="$b" 'BEGIN { printf "%-8s %-8s %7.0f %6.0f %7.2f %9s %8.0f %6.0f %6.0f %12.2f\n", s, p, k, w, k / kb, n,
        l, t, tw, t / b }'
  done
done
