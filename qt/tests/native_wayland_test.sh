#!/usr/bin/env bash
# native_wayland_test.sh <zarngame> [<desktop_e2e_test>]
#
# The program on a desktop without X: a private headless weston, and Qt's own wayland
# platform. Wayland tells a client nothing of where its window is, so the first painted
# frame must come with exit code 0 and the position an X11 start stored (100,100) must
# still be in the settings file afterwards. Then, with the e2e binary, the dialogs at
# scale 1 and 2: each draws the frame's caption, without a maximise button, and its
# close button closes it. Skipped only when weston is not installed.
# ZARN_WAYLAND_SHOT=<file.png> keeps the picture of the first frame, caption included;
# ZARN_WAYLAND_SHOTS=<folder> the pictures of the dialogs.
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
e2e=${2:-}
if ! command -v weston >/dev/null; then
    echo "weston is not installed: skipped"
    exit 77
fi

tmp=$(mktemp -d)
weston_pid=
stop() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap stop EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A runtime folder of our own: Wayland clients refuse one that others may read, and a
# socket there cannot meet a desktop the machine may be running.
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
socket=zarn-test-$$
XDG_CONFIG_HOME=$tmp/weston-config weston --backend=headless-backend.so --socket="$socket" --use-pixman \
    --no-config --idle-time=0 --width=800 --height=600 >"$tmp/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 600); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        cat "$tmp/weston.log" >&2
        echo "FAIL: weston ended before it opened its socket" >&2
        exit 1
    fi
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { cat "$tmp/weston.log" >&2; echo "FAIL: no weston socket after 60 s" >&2; exit 1; }

config=$tmp/config
mkdir -p "$config/zarngame"
cat >"$config/zarngame/settings.reg" <<'REG'
[HKEY_CURRENT_USER\Software\Brenfold\ZarnGame\System]
"Version"=dword:000000d4
"PositionX"=dword:00000064
"PositionY"=dword:00000064
REG

echo "== the first frame on native Wayland"
# Under the sanitizers: the Wayland client's callbacks run through libffi trampolines
# that the fast unwinder cannot pass, so its leaks at exit would lose the library name
# the suppressions know them by.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0
status=0
(cd "$tmp" && env -u DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY="$socket" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$config" ZARNGAME_SNAPSHOT="$tmp/shot.png" \
    timeout --kill-after=5 60 "$program") >"$tmp/zarngame.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$tmp/zarngame.log" >&2
    fail "the program ended with $status"
fi
if [ -s "$tmp/shot.png" ]; then
    # The window is as wide as the field: nothing was widened to make room for a caption.
    width=$(identify -format '%w' "$tmp/shot.png")
    [ "$width" = 192 ] || fail "the window is $width pixels wide, not the field's 192"
    if [ -n "${ZARN_WAYLAND_SHOT:-}" ]; then cp "$tmp/shot.png" "$ZARN_WAYLAND_SHOT"; fi
else
    fail "the program wrote no snapshot"
fi

echo "== the stored position survives"
settings=$config/zarngame/settings.reg
grep -q '^"Level"=' "$settings" || fail "the program stored none of its settings"
for name in PositionX PositionY; do
    value=$(sed -n "s/^\"$name\"=//p" "$settings")
    [ "$value" = "dword:00000064" ] || fail "$name is '$value' after the start, not 100"
done

if [ -n "$e2e" ]; then
    for scale in 1 2; do
        echo "== the dialogs' caption at scale $scale"
        # The case skips where it finds no Wayland; here that is a failure.
        if ! (cd "$tmp" && env -u DISPLAY -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR="$scale" \
                WAYLAND_DISPLAY="$socket" SDL_AUDIODRIVER=dummy ZARN_TEST_SHOTS="${ZARN_WAYLAND_SHOTS:-}" \
                timeout --kill-after=5 90 "$e2e" --gtest_filter=DesktopProgramTest.OnNativeWaylandTheDialogsDrawTheFramesCaption) \
                >"$tmp/dialogs.log" 2>&1 || ! grep -q '^\[  PASSED  \] 1 test' "$tmp/dialogs.log"; then
            cat "$tmp/dialogs.log" >&2
            fail "the dialogs at scale $scale"
        fi
    done
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "native Wayland test passed"
