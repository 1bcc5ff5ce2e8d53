# A private PipeWire sound server with one null sink, for the sound server test and the
# benchmarks. Source this file inside a D-Bus session of its own (dbus-run-session):
#
#   sound_server_missing            prints the first tool that is not installed, if any
#   sound_server_start <folder>     starts pipewire, wireplumber and pipewire-pulse with
#                                   their runtime, state and config folders in <folder>,
#                                   and makes the null sink "zarn" the default
#   sound_server_stop               ends what sound_server_start started
#   sound_server_restart            stops the server and starts it again in the same
#                                   folders, the null sink loaded again and the default
#   sink_state                      RUNNING, IDLE or SUSPENDED of the sink "zarn"
#   wait_for_sink_state <state> <s> waits up to <s> seconds; prints the seconds it took
#   sound_server_pid <name>         the pid of pipewire or pipewire-pulse
#
# Nothing of the user's own session is touched: every client started after
# sound_server_start finds this server through XDG_RUNTIME_DIR and nothing else.

sound_server_tools=(pipewire wireplumber pipewire-pulse pactl parecord)
sound_server_pids=()
declare -A sound_server_pid_of

sound_server_missing() {
  local tool
  for tool in "${sound_server_tools[@]}"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool"; return; }
  done
}

# Polls a condition every tenth of a second for up to <s> seconds; generous bounds, so a
# loaded machine only makes it slower.
sound_server_wait() {
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

sound_server_launch() {  # $1 name, $2 log folder
  "$1" >"$2/$1.log" 2>&1 &
  sound_server_pids+=($!)
  sound_server_pid_of[$1]=$!
}

sound_server_start() {
  sound_server_folder=$1
  unset PULSE_SERVER PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
  export XDG_RUNTIME_DIR=$1/runtime XDG_STATE_HOME=$1/state XDG_CONFIG_HOME=$1/config
  mkdir -p "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  sound_server_up
}

sound_server_up() {
  local folder=$sound_server_folder
  sound_server_launch pipewire "$folder"
  sound_server_wait 30 test -S "$XDG_RUNTIME_DIR/pipewire-0" ||
    { echo "pipewire made no socket" >&2; cat "$folder/pipewire.log" >&2; return 1; }
  sound_server_launch wireplumber "$folder"
  sound_server_launch pipewire-pulse "$folder"
  sound_server_wait 30 eval 'pactl info >/dev/null 2>&1' ||
    { echo "pipewire-pulse does not answer" >&2; cat "$folder/pipewire-pulse.log" >&2; return 1; }
  # pipewire-pulse can answer before its module loader does ("Failure: Not supported",
  # seen once on a loaded machine): try the sink again until it loads.
  sound_server_wait 30 eval 'pactl load-module module-null-sink sink_name=zarn >/dev/null 2>&1' ||
    { echo "the null sink does not load" >&2; cat "$folder/pipewire-pulse.log" >&2; return 1; }
  pactl set-default-sink zarn
  sound_server_wait 30 eval '[[ -n $(sink_state) ]]' ||
    { echo "the null sink did not appear" >&2; return 1; }
}

# The sockets of a server that was killed can outlive it; waiting for the socket of the
# new one must not be fooled by them.
sound_server_restart() {
  sound_server_stop
  rm -f "$XDG_RUNTIME_DIR/pipewire-0" "$XDG_RUNTIME_DIR/pulse/native"
  sound_server_up
}

sound_server_stop() {
  local i
  for ((i = ${#sound_server_pids[@]} - 1; i >= 0; i--)); do
    kill "${sound_server_pids[i]}" 2>/dev/null || true
  done
  for i in "${sound_server_pids[@]}"; do wait "$i" 2>/dev/null || true; done
  sound_server_pids=()
}

sink_state() {
  pactl list short sinks 2>/dev/null | awk '$2 == "zarn" {print $NF}'
}

wait_for_sink_state() {  # $1 state, $2 seconds
  local start=$EPOCHREALTIME
  sound_server_wait "$2" eval '[[ $(sink_state) == '"$1"' ]]' || return 1
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.1f\n", b - a}'
}

sound_server_pid() { echo "${sound_server_pid_of[$1]}"; }
