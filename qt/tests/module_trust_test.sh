#!/usr/bin/env bash
# module_trust_test.sh <build folder> <hanging module>
#
# The real program, copied with its module and data into a layout of an install, as a
# player or an attacker would lay it out: it loads the module and takes the data only
# from folders that nobody but the player and root can change, says why it refuses one
# under ZARNGAME_SOUND_DEBUG=1, and ends at once on SIGTERM whatever the module's load
# is doing (refused, a FIFO at its name, or a load that never ends). Cases that need
# root (another user's files, a player of uid 1000, a mount namespace without /proc) are
# left out without it.
set -euo pipefail
build=$(cd "$1" && pwd)
hanging=$(realpath "$2")
# Under the build folder, which is the player's own: /tmp would refuse every case.
work=$(mktemp -d "$build/module-trust.XXXXXX")
pid=
finish() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

failures=0
fail() {
  echo "FAIL ($name): $*" >&2
  failures=$((failures + 1))
}
root=
[[ $(id -u) == 0 ]] && root=1

# install <folder>: the build's program, module and data laid out as an install there.
install() {
  mkdir -p "$1/bin" "$1/lib/zarngame" "$1/share"
  cp "$build/bin/zarngame" "$1/bin/"
  cp "$build/lib/zarngame/zarngame-sound.so" "$1/lib/zarngame/"
  cp -r "$build/share/zarngame" "$1/share/"
}

# start <prefix> [command...]: starts the program of <prefix> (or the command given) in
# the background with the sound module's reasons on stderr, into $pid and $log. The
# pattern is named, so that the first frame comes, and with it the module's load, also
# where the data folder is refused.
pattern=$build/share/zarngame/ZARN.BMP
start() {
  local prefix=$1
  shift
  log=$work/$name.log
  [[ $# -gt 0 ]] || set -- "$prefix/bin/zarngame" "$pattern"
  (cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    ZARNGAME_SOUND_DEBUG=1 XDG_CONFIG_HOME="$work/config-$name" "$@") >"$log" 2>&1 &
  pid=$!
}

# mapped <module>: whether the running program has <module> in its memory map.
mapped() { grep -qF "$1" "/proc/$pid/maps" 2>/dev/null; }

# wait_for <command...>: true once the command is, within 20 s.
wait_for() {
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# end [any]: SIGTERM, and the program must be gone within 5 s (a hang, not a time: it
# ends in some 100 ms), as one that ended on its own (exit code 0, unless `any`).
end() {
  local status=0
  kill -TERM "$pid" 2>/dev/null || true
  gone() { ! kill -0 "$pid" 2>/dev/null; }
  wait_for_end() { for _ in $(seq 50); do gone && return 0; sleep 0.1; done; return 1; }
  wait_for_end || fail "still running 5 s after SIGTERM"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || status=$?
  [[ $status == 0 || ${1:-} == any ]] || { grep -v propagateSizeHints "$log" >&2; fail "ended with exit code $status"; }
  pid=
}

# refused <prefix> <words>: the program of <prefix> plays without its module, and its
# stderr says so in one line that names the module and <words>.
refused() {
  local module=$1/lib/zarngame/zarngame-sound.so
  start "$1"
  wait_for grep -qF "zarngame: no sound effects or music: the sound module $module: " "$log" || fail "no line on stderr says why the module is refused"
  grep -qF "$2" "$log" || fail "the reason does not say '$2': $(grep '^zarngame:' "$log")"
  grep -F zarngame-sound "/proc/$pid/maps" >&2 && fail "a sound module is loaded"
  end
}

name=install
install "$work/own"
start "$work/own"
wait_for mapped "$work/own/lib/zarngame/zarngame-sound.so" || { cat "$log" >&2; fail "the module of a prefix of the player's own is not loaded"; }
end

name=sticky
mkdir -m 1777 "$work/sticky"
install "$work/sticky/game"
refused "$work/sticky/game" "$work/sticky can be written by others (sticky is not enough)"

name=writable-module
install "$work/writable"
chmod 0666 "$work/writable/lib/zarngame/zarngame-sound.so"
refused "$work/writable" "$work/writable/lib/zarngame/zarngame-sound.so can be written by others"

name=fifo
install "$work/fifo"
rm "$work/fifo/lib/zarngame/zarngame-sound.so"
mkfifo "$work/fifo/lib/zarngame/zarngame-sound.so"
refused "$work/fifo" "is no regular file"

name=hanging
install "$work/hanging"
cp "$hanging" "$work/hanging/lib/zarngame/zarngame-sound.so"
start "$work/hanging"
wait_for mapped "$work/hanging/lib/zarngame/zarngame-sound.so" || fail "the hanging module was not begun"
end

if [[ -n $root ]]; then
  name=other-user
  install "$work/planted"
  chown 65534 "$work/planted/lib"
  refused "$work/planted" "$work/planted/lib is owned by uid 65534, not by root or uid 0"

  # A folder its group may write is as good as its owner's when nobody but the user is
  # in that group: root alone has gid 0 as a rule, and Debian's staff (which owns
  # /usr/local there) has nobody; nogroup is the primary group of nobody and others.
  for name in group-of-one group-of-nobody; do
    install "$work/$name"
    chmod 0775 "$work/$name/lib/zarngame"
    if [[ $name == group-of-nobody ]]; then
      staff=$(getent group staff | cut -d: -f3,4)
      [[ $staff == 50: ]] && ! cut -d: -f4 /etc/passwd | grep -qx 50 || continue
      chgrp 50 "$work/$name/lib" "$work/$name/lib/zarngame"
      chmod 2775 "$work/$name/lib"
    fi
    start "$work/$name"
    wait_for mapped "$work/$name/lib/zarngame/zarngame-sound.so" || { cat "$log" >&2; fail "the module is not loaded"; }
    end
  done
  name=shared-group
  install "$work/$name"
  chgrp 65534 "$work/$name/lib/zarngame"
  chmod 0775 "$work/$name/lib/zarngame"
  refused "$work/$name" "$work/$name/lib/zarngame can be written by its group (gid 65534), which is not uid 0's alone"

  # As a player who is not root (uid 1000): a prefix of the player's own, and one of
  # root's as the Debian package is, are loaded; the player's prefix started by root is
  # another user's.
  chmod 755 "$work"
  for name in player-own player-system; do
    install "$work/$name"
    mkdir "$work/config-$name"
    chown 1000 "$work/config-$name"
    [[ $name == player-own ]] && chown -R 1000 "$work/$name"
    start "$work/$name" setpriv --reuid=1000 --regid=1000 --clear-groups \
      env HOME="$work/config-$name" "$work/$name/bin/zarngame" "$pattern"
    wait_for mapped "$work/$name/lib/zarngame/zarngame-sound.so" || { cat "$log" >&2; fail "the module is not loaded"; }
    end
  done
  name=root-starts-player-own
  refused "$work/player-own" "$work/player-own is owned by uid 1000, not by root or uid 0"

  # A data folder another user can change is no data folder: --help names none, and
  # the reason goes to stderr at every start, asked for or not.
  name=data-folder
  install "$work/data"
  chown -R 65534 "$work/data/share/zarngame"
  usage=$(cd / && "$work/data/bin/zarngame" --help 2>"$work/data.err") || fail "--help did not end with 0"
  grep -qxF "  the data folder" <<<"$usage" || fail "--help names a data folder: $(grep -F "$work" <<<"$usage")"
  grep -qxF "zarngame: no data folder at $work/data/share/zarngame: $work/data/share/zarngame is owned by uid 65534, not by root or uid 0; the shipped patterns, sounds and music are missing" \
    "$work/data.err" || fail "no line on stderr says why the data folder is refused: $(cat "$work/data.err")"

  # Without /proc the program does not know its own folder, and argv[0], which whoever
  # starts it chooses, must not stand in for it: no module and no data from there.
  name=argv0
  install "$work/named"
  if unshare -m true 2>/dev/null; then
    start "$work/named" unshare -m --propagation private bash -c \
      "mount -t tmpfs none /proc && exec -a '$work/named/bin/zarngame' '$build/bin/zarngame' '$pattern'"
    wait_for grep -qF "zarngame: no sound effects or music: the sound module (none): no absolute path" "$log" ||
      fail "no line says the module is not known: $(grep '^zarngame:' "$log")"
    grep -F "$work/named" "/proc/$pid/maps" >&2 && fail "the program loads from the folder argv[0] names"
    # A sanitizer's run-time reads its options and the threads from /proc, so in the
    # sanitizer build LeakSanitizer fails at the end: there only the end's coming counts.
    if nm "$build/bin/zarngame" 2>/dev/null | grep ' __asan_init$' >/dev/null; then end any; else end; fi
  fi
fi

if [[ $failures -gt 0 ]]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "module trust test passed"
