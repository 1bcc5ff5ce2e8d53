#!/usr/bin/env bash
# Installs what is missing, builds and runs every test as a normal build, then again
# under AddressSanitizer and UndefinedBehaviorSanitizer (with the fuzzers) all but those
# on a real display or sound server, then the sound tests under ThreadSanitizer.
#
# Two cores are kept busy: the sanitizer builds compile, at a lower priority, while the
# normal build's tests run, most of which wait on a display, a sound server or a clock.
# A compiler cache outside the clone (ccache, in CCACHE_DIR or ~/.cache/zarngame/ccache)
# carries the compiled objects from one run to the next; the first run fills it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
. scripts/build_place.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache/zarngame/ccache}
  export CCACHE_BASEDIR=$top
  # Each CI run is a new clone, maybe in a folder of another name: leave the build folder
  # out of the hash so that it still hits (a cached object's debug information then names
  # the folder of the build that filled the cache).
  export CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

echo "== build =="
# The benchmarks are built in the sanitizer build, where they compile quickest: they are
# run by hand, and built only so that they keep building.
cmake -S . -B "$build_root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_WERROR=ON \
  -DZARN_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build_root/build" -j "$jobs"

cmake -S . -B "$build_root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DZARN_SANITIZE=ON -DZARN_FUZZ=ON -DZARN_BENCH=ON -DZARN_WERROR=ON \
  "${launcher[@]}" >/dev/null
# The sound tests once more under ThreadSanitizer, in a build of those tests alone.
tsan_build() {
  cmake -S . -B "$build_root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZARN_TSAN=ON -DZARN_QT=OFF -DZARN_BENCH=OFF -DZARN_WERROR=ON \
    "${launcher[@]}" >/dev/null
  cmake --build "$build_root/build-tsan" -j "$jobs" --target sound_tests sound_sdl_tests
}
asan_log=$build_root/build-asan/build.log
tsan_log=$build_root/build-asan/build-tsan.log
# Both builds, at a low priority, in a process group of their own (set -m), so that a
# failure below leaves no compiler behind.
set -m
{
  renice -n 15 -p "$BASHPID" >/dev/null
  cmake --build "$build_root/build-asan" -j "$jobs" >"$asan_log" 2>&1 && tsan_build >"$tsan_log" 2>&1
} &
beside=$!
set +m
trap 'kill -- "-$beside" 2>/dev/null; wait' EXIT

# Most of these tests wait on a display, a sound server or a clock: twice as many as
# there are cores keep the cores busy.
echo "== tests (the sanitizer build compiles beside them) =="
ctest --test-dir "$build_root/build" --output-on-failure -j "$((2 * jobs))" -LE fuzz

# A packager's build needs neither GoogleTest nor Google Benchmark: configuring one as
# if both were missing catches a test setting that escaped BUILD_TESTING.
echo "== configure without tests =="
cmake -S . -B "$build_root/build-notest" -G Ninja --no-warn-unused-cli -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null

echo "== sanitizer build =="
built=0
wait "$beside" || built=$?
trap - EXIT
cat "$asan_log"
[ ! -f "$tsan_log" ] || { echo "== ThreadSanitizer build of the sound tests =="; cat "$tsan_log"; }
[ "$built" -eq 0 ] || exit "$built"
echo "== tests under sanitizers =="
# The tests on a real display or sound server (label stack) ran in the normal build: what
# they add is the meeting with that stack, and what our code makes of their input is run
# here offscreen as well.
ctest --test-dir "$build_root/build-asan" --output-on-failure -j "$jobs" -LE stack

# The sound module's threads (the callers, its helper, SDL's audio thread) under
# ThreadSanitizer, in a build of the sound tests alone. Some tests capture stderr, so
# a report goes to a file of its own and is shown when one fails. (The check of the
# shipped sounds against their generator, also labelled sound, runs one thread and is
# not built here.)
echo "== sound tests under ThreadSanitizer =="
reports=$build_root/build-tsan/tsan-reports
rm -rf "$reports" && mkdir -p "$reports"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:log_path=$reports/report" \
  ctest --test-dir "$build_root/build-tsan" --output-on-failure -j "$jobs" -L sound -E '^sounds_match_generator$' ||
  { cat "$reports"/* 2>/dev/null; exit 1; }

# CI runs as root on a machine of its own: build the Debian package, install it with
# apt, start it, remove it again.
if [ "${CI:-}" = "true" ]; then
  echo "== Debian package =="
  bash scripts/package-test.sh
fi
