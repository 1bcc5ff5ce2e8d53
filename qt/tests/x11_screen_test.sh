#!/usr/bin/env bash
# The program on a real X server whose screen has a panel: a 1024 x 700 screen with a
# work area 40 pixels short. The expanded view is measured against the whole screen
# height, and a frame that would reach off the screen is moved onto the work area (and
# that place stored), while one on the screen keeps its stored place exactly, also where
# the panel covers part of it. Each run saves the
# first painted frame (ZARNGAME_SNAPSHOT) and ends; without a window manager the picture
# is the whole frame.
# Usage: x11_screen_test.sh <folder of zarngame>
set -euo pipefail
bin=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
work=$(mktemp -d)
cleanup() {
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT

# -noreset: the work area set below must outlive the client that sets it.
xvfb_start "$work" 1024x700x24 -noreset
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 1024, 660"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run <name> <Level> <Expand> <PositionX> <PositionY>: starts the game on stored settings.
run() {
  local name=$1
  config=$work/$name
  mkdir -p "$config/zarngame"
  {
    echo '[HKEY_CURRENT_USER\Software\Brenfold\ZarnGame\System]'
    echo '"Version"=dword:000000d4'
    printf '"PositionX"=dword:%08x\n"PositionY"=dword:%08x\n' "$4" "$5"
    echo '[HKEY_CURRENT_USER\Software\Brenfold\ZarnGame\Option]'
    printf '"Level"=dword:%08x\n"Expand"=dword:%08x\n' "$2" "$3"
  } >"$config/zarngame/settings.reg"
  width=0
  height=0
  shot=$config/shot.png
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$config" SDL_AUDIODRIVER=dummy \
    ZARNGAME_SNAPSHOT="$shot" timeout 60 "$bin/zarngame" 2>"$config/stderr" || fail "$name: exit code $?"
  [ -f "$shot" ] || { fail "$name: no picture"; cat "$config/stderr"; return; }
  width=$(identify -format %w "$shot")
  height=$(identify -format %h "$shot")
}

# stored <name> <value name>: a stored position value, as a signed number.
stored() {
  local hex
  hex=$(sed -n "s/^\"$2\"=dword:\([0-9a-f]*\).*/\1/p" "$work/$1/zarngame/settings.reg")
  local value=$((16#${hex:-0}))
  [ "$value" -ge 2147483648 ] && value=$((value - 4294967296))
  echo "$value"
}

# Intermediate expanded: 640 pixels of field, a caption and a menu bar fit under 700
# though not under the 660 of the work area.
run expanded 1 1 0 0
[ "$width" = 384 ] || fail "expanded: the frame is $width wide, not 384 (the expanded view did not fit)"

# Expert from a place off every screen: moved to the work area's lower right corner.
run far 2 0 2147483647 500
[ "$(stored far PositionX)" = $((1024 - width)) ] || fail "far: PositionX $(stored far PositionX), frame $width wide"
[ "$(stored far PositionY)" = $((660 - height)) ] || fail "far: PositionY $(stored far PositionY), frame $height high"

# Expert from a place whose bottom would reach below the work area.
run low 2 0 100 400
[ "$(stored low PositionX)" = 100 ] || fail "low: PositionX $(stored low PositionX)"
[ "$(stored low PositionY)" = $((660 - height)) ] || fail "low: PositionY $(stored low PositionY), frame $height high"

# Inside: the stored place is kept to the pixel.
run inside 2 0 100 50
[ "$(stored inside PositionX)" = 100 ] || fail "inside: PositionX $(stored inside PositionX)"
[ "$(stored inside PositionY)" = 50 ] || fail "inside: PositionY $(stored inside PositionY)"

# Over the panel: Beginner with its bottom 5 pixels above the screen's, 35 into the
# panel. The first run measures the frame's height.
run beginner 0 0 100 50
over=$((700 - 5 - height))
run panel 0 0 100 "$over"
[ "$(stored panel PositionX)" = 100 ] || fail "panel: PositionX $(stored panel PositionX)"
[ "$(stored panel PositionY)" = "$over" ] || fail "panel: PositionY $(stored panel PositionY), not $over"

# Moved and then ended from outside before the place was due to be stored: SIGTERM
# ends the program cleanly, and the new place is stored.
config=$work/term
cp -r "$work/inside" "$config"
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$config" SDL_AUDIODRIVER=dummy \
  timeout 60 "$bin/zarngame" 2>"$config/stderr" &
game=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^ZarnGame' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  sleep 0.1
done
if [ -n "$window" ]; then
  sleep 0.5
  xdotool windowmove "$window" 200 150
  sleep 0.1  # the move has arrived, its write is not yet due
  kill -TERM "$game"
  code=0
  wait "$game" || code=$?
  [ "$code" = 0 ] || fail "term: exit code $code"
  [ "$(stored term PositionX)" = 200 ] && [ "$(stored term PositionY)" = 150 ] ||
    fail "term: stored $(stored term PositionX),$(stored term PositionY), not 200,150"
else
  kill "$game"
  fail "term: no window"
fi

[ "$failures" = 0 ] || exit 1
echo "all screen cases passed"
