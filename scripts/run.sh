#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game
# (a pattern file for this run).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
. scripts/build_place.sh
cmake -S . -B "$build_root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_root/build" -j "$(nproc)" --target zarngame
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
There is no display to show the game on. On a machine without one, run it under a
virtual X server:

    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run.sh
MSG
  exit 1
fi
exec "$build_root/build/bin/zarngame" "$@"
