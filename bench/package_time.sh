#!/usr/bin/env bash
# What the Debian package step adds to a CI run: the wall time of scripts/package-test.sh
# (dpkg-buildpackage with the package build's tests, lintian, install, start, remove),
# and of the same with DEB_BUILD_OPTIONS=nocheck, against the baseline of a plain build
# of the whole tree from nothing as CI's first step makes it, all on the same CPUs in
# one run and without a compiler cache:
#   bench/package_time.sh [cpus]        # cpus as taskset takes them, default 0,1
# Runs as root or through sudo (the package test installs into /usr).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cpus=${1:-0,1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1

# timed <label> <command...>: runs the command on the CPUs; prints its seconds.
timed() {
    local label=$1 start end
    shift
    start=$(date +%s.%N)
    taskset -c "$cpus" "$@" >"$work/$label.log" 2>&1 || { tail -n 30 "$work/$label.log" >&2; exit 1; }
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }'
}

jobs=$(taskset -c "$cpus" nproc)
build=$(timed build bash -c "cmake -S '$top' -B '$work/build' -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build '$work/build' -j $jobs")
check=$(timed package bash "$top/scripts/package-test.sh")
nocheck=$(timed package-nocheck env DEB_BUILD_OPTIONS=nocheck bash "$top/scripts/package-test.sh")
printf '%s CPUs (%s)\n' "$jobs" "$cpus"
printf '%-40s %8.1f s  %5.2f\n' "baseline: cmake build from nothing" "$build" 1
printf '%-40s %8.1f s  %5.2f\n' "package test" "$check" "$(awk -v a="$check" -v b="$build" 'BEGIN { print a / b }')"
printf '%-40s %8.1f s  %5.2f\n' "package test, nocheck" "$nocheck" "$(awk -v a="$nocheck" -v b="$build" 'BEGIN { print a / b }')"
