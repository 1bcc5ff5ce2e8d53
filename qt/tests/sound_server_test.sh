#!/usr/bin/env bash
# sound_server_test.sh <zarngame>
#
# The game as a player hears it on a desktop sound server: a private PipeWire (with
# WirePlumber and pipewire-pulse) whose only output is a null sink, recorded through its
# monitor, and the real program under Xvfb with a small window manager, once through
# SDL's pipewire driver and once through its pulseaudio driver. For each:
#   - a game started with Return and played with a few column keys is heard;
#   - minimised, the music pauses and the sink carries silence;
#   - with nothing playing, the game lets go of the device and the sink suspends;
#   - restored, the music is heard again (the device comes back by itself);
#   - the sound server restarted under the playing music, the game is heard again after
#     one column key, on the new server and without a restart of the game.
# Exits 77 (skipped) only when a tool it needs is not installed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/sound_server.sh"
game=$(realpath "$1")

for tool in dbus-run-session Xvfb jwm xdotool sox "${sound_server_tools[@]}"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [[ -z ${ZARN_SOUND_SESSION:-} ]]; then
  export ZARN_SOUND_SESSION=1
  exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

# Generous bounds for a loaded two-core machine; the sink suspends some seconds after
# its last stream lets go (WirePlumber waits 5 s), and the game waits a few before that.
start_bound=30
suspend_bound=30
playing_floor=0.01   # RMS of a piece and its effects at full volume is ~0.05-0.2
silence_ceiling=0.001

work=$(mktemp -d)
pids=()
failures=0
recorder=
finish() {
  local i
  [[ -n $recorder ]] && kill "$recorder" 2>/dev/null
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for i in "${pids[@]}"; do wait "$i" 2>/dev/null || true; done
  sound_server_stop
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP  # so that a stopped run still cleans up
fail() {
  echo "FAIL ($driver): $*" >&2
  failures=$((failures + 1))
}

sound_server_start "$work/server"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
sound_server_wait "$start_bound" test -s "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
# A window manager with nothing of its own to start, only there so a window can be
# minimised.
echo '<?xml version="1.0"?><JWM><Desktops width="1" height="1"/></JWM>' >"$work/jwmrc"
jwm -f "$work/jwmrc" >"$work/jwm.log" 2>&1 &
pids+=($!)
unset QT_QPA_PLATFORM SDL_AUDIODRIVER ZARNGAME_SNAPSHOT

# The RMS of a recording; fails when it holds less than a second, so that a recorder
# that caught nothing never passes for silence.
rms() {
  local stat
  stat=$(sox "$1" -n stat 2>&1)
  above "$(awk '/^Length/ {print $3}' <<<"$stat")" 1 || { echo "short"; return 1; }
  awk '/^RMS +amplitude/ {print $3}' <<<"$stat"
}
above() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }

# Records the sink's monitor into $1 in the background; parecord's own buffer would hold
# a second or two that an interrupt throws away, hence the short latency.
start_recording() {
  parecord --latency-msec=20 -d zarn.monitor --file-format=wav "$1" &
  recorder=$!
}
stop_recording() {
  kill -INT "$recorder"
  wait "$recorder" || true
  recorder=
}
# Records for $2 seconds: a length of time to listen, not a wait for something to happen.
record() {
  start_recording "$1"
  sleep "$2"
  stop_recording
}

expect_heard() {  # $1 recording, $2 what was recorded, $3 the fault when it is quiet
  local level
  level=$(rms "$1") || { fail "the recording $2 is too short"; return; }
  echo "$2: RMS $level"
  above "$level" "$playing_floor" || fail "$3 (RMS $level)"
}
expect_silent() {
  local level
  level=$(rms "$1") || { fail "the recording $2 is too short"; return; }
  echo "$2: RMS $level"
  if above "$level" "$silence_ceiling"; then fail "$3 (RMS $level)"; fi
}

caption_is() { [[ $(xdotool getwindowname "$window" 2>/dev/null) == "$1" ]]; }

play_through() {
  driver=$1
  local folder=$work/$driver pid
  mkdir -p "$folder/config"
  echo "== SDL_AUDIODRIVER=$driver"
  sound_server_wait "$suspend_bound" eval '[[ $(sink_state) == SUSPENDED ]]' ||
    fail "the sink is $(sink_state) before the game starts"

  XDG_CONFIG_HOME=$folder/config SDL_AUDIODRIVER=$driver ZARNGAME_SEED=11 \
    "$game" >"$folder/game.log" 2>&1 &
  pid=$!
  pids+=($pid)
  window=$(timeout "$start_bound" xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1) ||
    { fail "the game showed no window"; cat "$folder/game.log" >&2; return; }
  xdotool windowactivate --sync "$window"
  sound_server_wait "$start_bound" caption_is "ZarnGame!" || fail "the caption never read ZarnGame!"

  start_recording "$folder/play.wav"
  xdotool key --window "$window" Return
  sound_server_wait "$start_bound" caption_is "初級 - 0" ||
    fail "Return began no game (caption '$(xdotool getwindowname "$window")')"
  for key in a s d f j; do
    sleep 0.3  # the conveyor refills the foot of the lifted column first
    xdotool key --window "$window" "$key"
  done
  sleep 2
  stop_recording
  expect_heard "$folder/play.wav" playing "the game was not heard"

  xdotool windowminimize --sync "$window"
  sleep 1  # what was mixed before the pause drains
  record "$folder/minimised.wav" 2
  expect_silent "$folder/minimised.wav" minimised "music is heard while the window is minimised"

  # With the music paused and no effect playing the game should hold no stream open.
  local took
  if took=$(wait_for_sink_state SUSPENDED "$suspend_bound"); then
    echo "minimised: sink SUSPENDED after $took s"
  else
    fail "the sink is $(sink_state), not SUSPENDED, ${suspend_bound} s after the game went quiet: the game keeps its audio device open while nothing plays"
  fi

  xdotool windowactivate --sync "$window"
  record "$folder/restored.wav" 2
  expect_heard "$folder/restored.wav" restored "the music did not come back after the window was restored"

  # The sound server restarts under the playing music. Nothing of the game restarts:
  # the next cue (a column key's slide) opens the device again on the new server, and
  # the music goes on there.
  sound_server_restart || { fail "the sound server did not start again"; return; }
  # Until something cues, the game has no reason to look at its device, so this is
  # silent; it also takes the key past the second after which a device that asks for
  # nothing counts as lost.
  record "$folder/restarted.wav" 2
  echo "restarted, before a key: RMS $(rms "$folder/restarted.wav")"
  xdotool key --window "$window" a
  sleep 1  # past the slide, so what is heard next is the music
  record "$folder/returned.wav" 2
  expect_heard "$folder/returned.wav" "after the restart" "the game stayed silent after the sound server restarted"

  kill "$pid"; wait "$pid" 2>/dev/null || true
  if ((failures)); then sed 's/^/  game: /' "$folder/game.log" >&2; fi
}

play_through pipewire
play_through pulseaudio
((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all checks passed"
