#!/usr/bin/env bash
# What a window drag costs the settings file on the real stack: the game under jwm on
# Xvfb, dragged by its title bar with xdotool (a press, 120 moves 16 ms apart, a
# release), on a stored file of a few KB and on one padded to 1 MiB with comment lines.
#
#   bench/drag_writes.sh [program] [baseline program]
#
# The program defaults to build/bin/zarngame; a baseline (another build of the game, for
# example one of an earlier commit) is measured in the same run, on the same files, the
# runs interleaved. The game runs under strace -ff, which slows every system call alike,
# so read the times as ratios. For each program and file, over the drag:
#   writes/s     replacements of settings.reg (renames onto it) per second of drag
#   blocked ms/s time the user-interface thread held the settings lock (from opening the
#                lock file to closing it, which spans the re-read, the rewrite, the
#                fdatasync and the rename) per second of drag
#   drop→disk    from the release of the button to the last rename onto the file
#   close        after a second drag, Alt+F4 at once: the stored place is the window's
# Each figure is the median of `runs` drags (ZARN_DRAG_RUNS, default 3).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$(realpath "${1:-$top/build/bin/zarngame}")
baseline=${2:+$(realpath "$2")}
runs=${ZARN_DRAG_RUNS:-3}
for tool in Xvfb jwm xdotool xwininfo strace awk; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
source "$top/bench/bench_common.sh"
source "$top/scripts/xvfb.sh"

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  xvfb_stop
  if [[ -n ${ZARN_DRAG_KEEP:-} ]]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

xvfb_start "$work" 1280x1024x24
echo '<?xml version="1.0"?><JWM><Desktops width="1" height="1"/><MoveMode>opaque</MoveMode><Key mask="A" key="F4">close</Key></JWM>' >"$work/jwmrc"
jwm -f "$work/jwmrc" >"$work/jwm.log" 2>&1 &
pids+=($!)
sleep 1

# settings <folder> <bytes>: a first start's settings, padded with comment lines.
settings() {
  mkdir -p "$1"
  XDG_CONFIG_HOME=$1 ZARNGAME_SNAPSHOT=$1/first.png SDL_AUDIODRIVER=dummy "$program" 2>/dev/null
  local file=$1/zarngame/settings.reg
  local note='; a note kept by hand through every write of the game'"'"'s own values'
  local size
  size=$(stat -c %s "$file")
  { cat "$file"; awk -v n=$((($2 - size) / (${#note} + 1))) -v line="$note" 'BEGIN {for (i = 0; i < n; i++) print line}'; } >"$file.new"
  mv "$file.new" "$file"
}

stored() {  # <settings file> <value name>: the stored number
  local hex
  hex=$(sed -n "s/^\"$2\"=dword:\([0-9a-f]*\).*/\1/p" "$1")
  echo $((16#${hex:-0}))
}

# client <window>: the client area's top-left on the screen, as "X Y" (xwininfo's:
# xdotool adds the decoration's offset twice under a reparenting window manager).
client() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# drag <window> <seconds of 60 moves>: press on the title bar, move, release; prints
# the time of the release (seconds since the epoch).
drag() {
  local window=$1 moves=$(($2 * 60)) args=() x y
  read -r x y < <(client "$window")
  x=$((x + 60)) y=$((y - 10))
  for _ in $(seq "$moves"); do args+=(mousemove_relative -- 3 2 sleep 0.016); done
  xdotool mousemove "$x" "$y" mousedown 1 "${args[@]}" mouseup 1
  date +%s.%N
}

# once <program> <settings folder>: one run; prints "writes/s blocked-ms/s drop→disk-ms close-ok"
once() {
  local game=$1 config=$2 trace=$work/trace
  rm -rf "$trace" && mkdir -p "$trace"
  local file=$config/zarngame/settings.reg
  # each run from the same place
  sed -i 's/^"PositionX"=dword:.*/"PositionX"=dword:00000064/; s/^"PositionY"=dword:.*/"PositionY"=dword:00000064/' "$file"
  XDG_CONFIG_HOME=$config SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb \
    strace -ff -ttt -T -e trace=openat,close,rename,renameat,renameat2 -o "$trace/t" "$game" 2>/dev/null &
  local pid=$!
  local window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^ZarnGame' 2>/dev/null | head -n1) && [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || { echo "no window" >&2; kill "$pid"; return 1; }
  sleep 1  # the start-up's own write is over
  local start drop
  start=$(date +%s.%N)
  drop=$(drag "$window" 2)
  sleep 1
  # the second drag, closed at once
  drag "$window" 1 >/dev/null
  local clientX clientY
  read -r clientX clientY < <(client "$window")
  xdotool key --clearmodifiers alt+F4
  wait "$pid" || true
  # the decoration's offset: the stored top-left is the frame's, left of and above the client
  local ok=no
  local sx sy
  sx=$(stored "$file" PositionX) sy=$(stored "$file" PositionY)
  ((clientX - sx >= 0 && clientX - sx < 20 && clientY - sy >= 0 && clientY - sy < 60)) && ok=yes
  local main
  main=$(ls -S "$trace" | head -n1)  # the user-interface thread makes the most calls
  awk -v start="$start" -v drop="$drop" -v file="$file" -v ok="$ok" '
    $1 < start || $1 > drop + 1 { next }
    /openat\(.*settings\.reg\.lock"/ { split($0, r, "= "); split(r[2], f, " "); open_at[f[1]] = $1; next }
    /^[0-9.]+ close\(/ {
      fd = $2; sub(/close\(/, "", fd); sub(/\).*/, "", fd)
      if (fd in open_at) { t = $NF; gsub(/[<>]/, "", t); held += $1 + t - open_at[fd]; delete open_at[fd] }
      next
    }
    /rename/ && index($0, "\"" file "\"") { renames++; last = $1 }
    END {
      printf "%.1f %.1f %.0f %s\n", renames / 2, held * 1000 / 2, renames ? (last - drop) * 1000 : -1, ok
    }' "$trace/$main"
}

declare -A result
names=(zarngame)
[[ -n $baseline ]] && names+=(baseline)
for size in 4096 1048576; do
  settings "$work/config-$size" "$size"
  for ((run = 1; run <= runs; run++)); do
    for name in "${names[@]}"; do
      game=$program
      [[ $name == baseline ]] && game=$baseline
      result[$name-$size]+="$(once "$game" "$work/config-$size")"$'\n'
    done
  done
done

printf '%-9s %-8s %10s %14s %12s %6s\n' program file writes/s "blocked ms/s" "drop→disk ms" close
for size in 4096 1048576; do
  for name in "${names[@]}"; do
    lines=${result[$name-$size]}
    col() { printf '%s' "$lines" | awk -v c="$1" 'NF {print $c}' | median; }
    closes=$(printf '%s' "$lines" | awk 'NF {print $4}' | sort | uniq -c | tr -s ' ' | tr '\n' ',')
    printf '%-9s %-8s %10s %14s %12s %6s\n' "$name" "$size" "$(col 1)" "$(col 2)" "$(col 3)" "${closes%,}"
  done
done
