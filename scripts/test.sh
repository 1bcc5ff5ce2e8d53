#!/usr/bin/env bash
# Installs what is missing, builds and runs every test as a normal build, then again
# under AddressSanitizer and UndefinedBehaviorSanitizer (with the fuzzers) all but those
# on a real display or sound server.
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

echo "== build =="
cmake -S . -B "$build_root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_WERROR=ON >/dev/null
cmake --build "$build_root/build" -j "$jobs"
echo "== tests =="
ctest --test-dir "$build_root/build" --output-on-failure -j "$jobs" -LE fuzz

# A packager's build needs neither GoogleTest nor Google Benchmark: configuring one as
# if both were missing catches a test setting that escaped BUILD_TESTING.
echo "== configure without tests =="
cmake -S . -B "$build_root/build-notest" -G Ninja --no-warn-unused-cli -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null

echo "== sanitizer build =="
cmake -S . -B "$build_root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DZARN_SANITIZE=ON -DZARN_FUZZ=ON -DZARN_BENCH=OFF -DZARN_WERROR=ON >/dev/null
cmake --build "$build_root/build-asan" -j "$jobs"
echo "== tests under sanitizers =="
# The tests on a real display or sound server (label stack) ran in the normal build: what
# they add is the meeting with that stack, and what our code makes of their input is run
# here offscreen as well.
ctest --test-dir "$build_root/build-asan" --output-on-failure -j "$jobs" -LE stack

# CI runs as root on a machine of its own: build the Debian package, install it with
# apt, start it, remove it again.
if [ "${CI:-}" = "true" ]; then
  echo "== Debian package =="
  bash scripts/package-test.sh
fi
