#!/usr/bin/env bash
# Plays a few moves of a seeded game under a virtual X server with a small window
# manager and saves a picture of the window: the README's screenshot.
#   bash scripts/screenshot.sh [output.png]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$top/docs/screenshot.png}")
game="$top/build/bin/zarngame"
[ -x "$game" ] || { echo "build the game first: bash scripts/run.sh or cmake --build build" >&2; exit 1; }

if [ -z "${ZARN_SCREENSHOT_INNER:-}" ]; then
  export ZARN_SCREENSHOT_INNER=1
  exec xvfb-run -a -s "-screen 0 640x720x24" bash "$0" "$out"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
if command -v jwm >/dev/null; then jwm >/dev/null 2>&1 & sleep 0.5; fi
XDG_CONFIG_HOME="$work" ZARNGAME_SEED=20261220 SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>&1 &
for _ in $(seq 50); do
  win=$(xdotool search --onlyvisible --name ZarnGame 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "${win:-}" ] || { echo "the game window did not appear" >&2; exit 1; }
sleep 0.5
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool key --window "$win" Return
sleep 1.2
for key in a s d f j k a s d l f d s a k; do
  xdotool key --window "$win" "$key"
  sleep 0.9
done
import -frame -window "$win" "$out"
echo "$out"
