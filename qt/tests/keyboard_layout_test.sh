#!/usr/bin/env bash
# keyboard_layout_test.sh <desktop_e2e_test>
#
# The letter keys and the menus' mnemonics under keyboard layouts that type no Latin
# letters (gr, il, ru, and us,ru in its second group) and Latin ones (fr, de, us),
# pressed by keycode on a private Xvfb's keyboard: first with the program on X11, then
# on Wayland through a weston whose window on that Xvfb passes the X server's keyboard
# on. The cases and their checks are the e2e binary's
# LetterKeysLiftByTheirPlaceOnLayoutsOfOtherScripts and
# MenuMnemonicsGoByTheKeysPlaceOnLayoutsOfOtherScripts. Skipped only when Xvfb,
# setxkbmap or xdotool is missing; without weston only the Wayland half is left out.
set -euo pipefail
test_binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in Xvfb setxkbmap xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
work=$(mktemp -d)
weston_pid=
stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
        weston_pid=
    fi
}
cleanup() {
    stop_weston
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT

# -noreset: a keymap set by setxkbmap must outlive setxkbmap, the server's only client.
xvfb_start "$work" 1024x768x24 -noreset

failures=0
filter=--gtest_filter=DesktopProgramTest.LetterKeysLiftByTheirPlaceOnLayoutsOfOtherScripts:DesktopProgramTest.MenuMnemonicsGoByTheKeysPlaceOnLayoutsOfOtherScripts
# The binary skips its cases where it finds no keyboard to press; here that is a failure.
run_case() {
    local log=$work/log
    if ! "$@" "$test_binary" "$filter" >"$log" 2>&1 || ! grep -q '^\[  PASSED  \] 2 tests' "$log"; then
        cat "$log"
        echo "FAIL: $*"
        failures=$((failures + 1))
    fi
}

echo "== X11"
run_case env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb

if command -v weston >/dev/null; then
    # Under the sanitizers: the Wayland client's callbacks run through libffi trampolines
    # that the fast unwinder cannot pass (as in native_wayland_test.sh).
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    # weston takes the X server's keymap when it starts, and follows its group after.
    for layout in gr il ru us,ru fr; do
        echo "== Wayland, $layout"
        setxkbmap -layout "$layout"
        socket=zarn-keys-$$-${layout/,/-}
        weston --backend=x11-backend.so --shell=kiosk-shell.so --socket="$socket" --no-config \
            --idle-time=0 --width=640 --height=480 >"$work/weston.log" 2>&1 &
        weston_pid=$!
        window=
        for _ in $(seq 100); do
            if [ -S "$XDG_RUNTIME_DIR/$socket" ]; then
                window=$(xdotool search --class 'Weston Compositor' 2>/dev/null | head -n1 || true)
                [ -n "$window" ] && break
            fi
            sleep 0.1
        done
        if [ -z "$window" ]; then
            cat "$work/weston.log"
            echo "FAIL: weston did not open its window on $DISPLAY"
            failures=$((failures + 1))
        else
            xdotool windowfocus --sync "$window"
            run_case env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" ZARN_TEST_KEYMAP="$layout" \
                ZARN_TEST_COMPOSITOR_WINDOW="$window"
        fi
        stop_weston
    done
else
    echo "weston is not installed: the Wayland half is left out"
fi

[ "$failures" = 0 ] || exit 1
echo "keyboard layout test passed"
