#!/usr/bin/env bash
# What a start costs the settings file on the real program, counted with strace: file
# replacements (renames of a temporary file over settings.reg), data and folder flushes,
# reads of settings.reg, peak memory (/usr/bin/time -v) and the file's size afterwards;
# for a first start, a migration from layout 200, a file of 15 MiB of values in a key of
# the game, and a file of exactly 16 MiB with one value missing (started twice: the
# second start must still read it). Each program named is measured on the same files,
# e.g. one built from an earlier commit as the baseline of the same run:
#
#   bench/store_writes.sh [build-dir] [label=other-zarngame...]
#
# The program runs offscreen with the dummy sound driver and ends after its first frame
# (ZARNGAME_SNAPSHOT). Each file is made two seconds before the start, as a player's
# file is older than the tick of the file's clock.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
shift $(($# > 0 ? 1 : 0))
programs=("this=$build/bin/zarngame" "$@")
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A first start's file, the seed of the others.
mkdir -p "$work/seed"
(cd "$work/seed" && XDG_CONFIG_HOME=$work/seed ZARNGAME_SNAPSHOT=$work/seed/s.png "$build/bin/zarngame" 2>/dev/null)
seed=$work/seed/zarngame/settings.reg
python3 - "$seed" "$work" <<'PY'
import sys
seed, work = sys.argv[1], sys.argv[2]
base = open(seed, 'rb').read()
option = b"[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Option]\n"
old = base.replace(b'"Version"=dword:000000d4', b'"Version"=dword:000000c8')
for n in range(1, 5):
    old = old.replace(b'"ZN_', b'"OLD_', 1)
open(work + '/migration.reg', 'wb').write(old)
t = bytearray(base) + option
i = 0
while len(t) < 15 << 20:
    t += b'"V%07d"=dword:00000000\n' % i
    i += 1
open(work + '/values15.reg', 'wb').write(t)
t = bytearray(base.replace(b'"Level"=dword:00000000', b'"Level"=dword:00000002')
              .replace(b'"TopMost"=dword:00000000\n', b'')
              .replace(b'"Begin1"=dword:00000000', b'"Begin1"=dword:000004d2', 1)) + b"\n;"
t += b" " * ((16 << 20) - len(t) - 1) + b"\n"
open(work + '/cap16.reg', 'wb').write(t)
PY

run() {  # program, stored file or "", folder: prints the counts of one start
  local program=$1 stored=$2 dir=$3
  mkdir -p "$dir/zarngame"
  [[ -z $stored ]] || { cp "$stored" "$dir/zarngame/settings.reg"; sleep 2.2; }
  (cd "$dir" && XDG_CONFIG_HOME=$dir ZARNGAME_SNAPSHOT=$dir/s.png /usr/bin/time -v -o "$dir/time" \
    strace -f -o "$dir/trace" -e trace=openat,rename,renameat2,fsync,fdatasync "$program" 2>/dev/null)
  printf 'replacements %s, fdatasync %s, fsync %s, reads %s, peak %s MB, size %s' \
    "$(grep -c 'rename.*settings.reg.tmp' "$dir/trace" || true)" "$(grep -c fdatasync "$dir/trace" || true)" \
    "$(grep -c 'fsync(' "$dir/trace" || true)" "$(grep -c 'settings.reg", O_RDONLY' "$dir/trace" || true)" \
    "$(awk '/Maximum resident/ {printf "%.1f", $NF / 1024}' "$dir/time")" "$(stat -c %s "$dir/zarngame/settings.reg")"
}

for entry in "${programs[@]}"; do
  label=${entry%%=*} program=${entry#*=}
  echo "== $label ($program)"
  echo "first start:           $(run "$program" "" "$work/$label-first")"
  echo "migration from 200:    $(run "$program" "$work/migration.reg" "$work/$label-migration")"
  echo "15 MiB of values:      $(run "$program" "$work/values15.reg" "$work/$label-values")"
  echo "16 MiB, one missing:   $(run "$program" "$work/cap16.reg" "$work/$label-cap")"
  echo "  the start after:     $(run "$program" "$work/$label-cap/zarngame/settings.reg" "$work/$label-cap2")"
  if (($(stat -c %s "$work/$label-cap2/zarngame/settings.reg") <= 16 << 20)); then
    echo "  the file stays readable (16 MiB at most)"
  else
    echo "  the file grew past 16 MiB: every later start refuses it and runs on the defaults"
  fi
done
