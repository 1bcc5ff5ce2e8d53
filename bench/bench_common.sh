# What the benchmark scripts set up alike, for them to source: the SDL drivers asked
# for, the private sound server, the desktop program and its baselines, the game's
# first settings, and the median of their figures. Each function fills the globals
# its comment names, so that the scripts read as the steps they take.

# The drivers named ("$@"), else SDL_AUDIODRIVER's, else dummy (which paces like a
# device), pipewire and pulseaudio; into the array `drivers`.
bench_drivers() {
  drivers=("$@")
  if ((${#drivers[@]} == 0)); then
    if [[ -n ${SDL_AUDIODRIVER:-} ]]; then drivers=("$SDL_AUDIODRIVER"); else drivers=(dummy pipewire pulseaudio); fi
  fi
}

# `server` is 1 where a private PipeWire can run (it needs a D-Bus session of its own),
# empty where it cannot. Needs scripts/sound_server.sh.
bench_server_possible() {
  server=
  if [[ -z $(sound_server_missing) ]] && command -v dbus-run-session >/dev/null; then server=1; fi
}

# A scratch folder `work`, removed at the end with the server stopped; the server is
# started where it can run, and otherwise only the dummy driver is measured.
bench_work_and_server() {
  work=$(mktemp -d)
  trap 'sound_server_stop; rm -rf "$work"' EXIT
  trap 'exit 143' TERM INT HUP  # so that a stopped run still cleans up
  if [[ -n $server ]]; then
    sound_server_start "$work/server"
  else
    echo "no PipeWire here ($(sound_server_missing) is missing): the dummy driver only"
    drivers=(dummy)
  fi
}

# A scratch folder `work` and a private Xvfb of 1280 x 1024 as DISPLAY, both gone at the
# end, for a script that measures the program on X11 without a sound server.
bench_work_and_xvfb() {
  work=$(mktemp -d)
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  bench_xvfb=$!
  trap 'kill $bench_xvfb 2>/dev/null; rm -rf "$work"' EXIT
  sleep 1
  export DISPLAY=$display
}

# The game, the baselines of bench/desktop_baseline and the outside clock of
# bench/window_clock in build folder $1, into `game`, `baseline` (linked with the sound
# libraries), `bare` (Qt alone) and `clock`, run as a player starts them: none of the
# test hooks set.
desktop_programs() {
  unset QT_QPA_PLATFORM ZARNGAME_SEED ZARNGAME_SNAPSHOT
  baseline=$1/bench/desktop_baseline
  bare=$1/bench/desktop_bare
  clock=$1/bench/window_clock
  game=$1/bin/zarngame
  local program
  for program in "$baseline" "$bare" "$clock" "$game"; do
    [[ -x $program ]] || { echo "missing $program (build with ZARN_BENCH=ON)" >&2; exit 1; }
  done
}

# A first start's settings in config folder $1 (written by a warm-up run: the music on)
# and a copy in config folder $2 with the background music off.
first_start_settings() {
  mkdir -p "$1" "$2/zarngame"
  XDG_CONFIG_HOME=$1 ZARNGAME_SNAPSHOT=$1/warm.png "$game" 2>/dev/null
  sed 's/"MidiSound"=dword:00000001/"MidiSound"=dword:00000000/' \
    "$1/zarngame/settings.reg" >"$2/zarngame/settings.reg"
  grep -q '"MidiSound"=dword:00000000' "$2/zarngame/settings.reg"
}

# One start and close of a program timed from outside by `clock`: prints "first-frame-ms
# exit-ms peak-kB". $1: the settings folder (XDG_CONFIG_HOME), $2: the environment to
# add ("-" for none), then the command. The window is left alone for `settle_ms`
# (default 1000) after its first frame, as a player would, before it is asked to close.
clock_once() {
  local config=$1 extra=$2
  shift 2
  local env=(env XDG_CONFIG_HOME="$config")
  [[ $extra != - ]] && env+=("$extra")
  "${env[@]}" "$clock" "${settle_ms:-1000}" "$@" 2>/dev/null
}

median() {  # of the numbers on stdin; "-" where a figure was not taken
  sort -g | awk '$1 == "-" {none = 1} {v[NR] = $1}
    END {print none ? "-" : (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
