#!/usr/bin/env bash
# The wall time of a whole CI run (`CI=true bash .ci/run`: both builds, every test, the
# Debian package step) of two commits, each from a fresh clone on the same CPUs, one
# after the other: the first is the baseline. The second runs twice, with an empty
# compiler cache and again with the cache the first of its runs left.
#   bench/ci_time.sh <baseline commit> <commit> [cpus]   # cpus as taskset takes them, default 0,1
# Runs as root (the package step installs into /usr). The clones go in a folder only we
# can write (scripts/build_place.sh builds elsewhere otherwise) and are removed after.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 <baseline commit> <commit> [cpus]" >&2; exit 2; }
cpus=${3:-0,1}
mkdir -p "${HOME:-/root}/.cache"
work=$(mktemp -d "${HOME:-/root}/.cache/zarngame-ci-time.XXXXXX")
trap 'rm -rf "$work"' EXIT

# run <label> <commit> <cache>: one CI run of the commit's clone; prints its seconds.
run() {
    local label=$1 commit=$2 cache=$3 start end
    [ -d "$work/$commit" ] || { git clone -q "$top" "$work/$commit" && git -C "$work/$commit" checkout -q "$commit"; }
    rm -rf "$work/$commit"/build*
    start=$(date +%s.%N)
    (cd "$work/$commit" && CI=true CCACHE_DIR=$cache taskset -c "$cpus" bash .ci/run) >"$work/$label.log" 2>&1 ||
        { tail -n 40 "$work/$label.log" >&2; exit 1; }
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", b - a }'
}

base=$(run baseline "$1" "$work/cache-baseline")
cold=$(run cold "$2" "$work/cache")
warm=$(run warm "$2" "$work/cache")
printf '%s CPUs (%s)\n' "$(taskset -c "$cpus" nproc)" "$cpus"
printf '%-34s %6d s  %5.2f\n' "baseline: $1" "$base" 1
printf '%-34s %6d s  %5.2f\n' "$2, empty cache" "$cold" "$(awk -v a="$cold" -v b="$base" 'BEGIN { print a / b }')"
printf '%-34s %6d s  %5.2f\n' "$2, cache of the run before" "$warm" "$(awk -v a="$warm" -v b="$base" 'BEGIN { print a / b }')"
