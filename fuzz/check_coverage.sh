#!/usr/bin/env bash
# check_coverage.sh NM --target NAME FILE... [--target NAME FILE...]...
# Every object file (alone or in a static library) that holds code must carry the
# fuzzing instrumentation: an object built without it calls no __sanitizer_cov_* hook.
# Prints each object that does not, under the fuzzer that links it, and fails if any
# does, or if nm fails, or if there was no code to look at.
set -uo pipefail
nm=$1
shift
if [ "${1:-}" != "--target" ]; then
  echo "usage: $0 NM --target NAME FILE... [--target NAME FILE...]..." >&2
  exit 2
fi

# "object<TAB>seen" or "object<TAB>blind" for every object in nm's listing that defines
# code. Lines are "file:symbol" for an object and "file:member:symbol" for a library
# member; the symbol part ("address type name") holds no colon.
verdicts() {
  awk '{
    cut = 0
    for (i = length($0); i > 0; --i) if (substr($0, i, 1) == ":") { cut = i; break }
    if (cut == 0) next
    object = substr($0, 1, cut - 1)
    if (object ~ /\.a:/) { sub(/\.a:/, ".a(", object); object = object ")" }
    n = split(substr($0, cut + 1), part, " ")
    type = n >= 3 ? part[2] : part[1]
    if (type ~ /^[TtWw]$/) code[object] = 1
    if (part[n] ~ /^__sanitizer_cov/) cov[object] = 1
  }
  END { for (o in code) print o "\t" ((o in cov) ? "seen" : "blind") }'
}

declare -A verdict   # every object with code, once, however many fuzzers link it
faults=0
target=""
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ]; then
    target=$2
    shift 2
    continue
  fi
  if ! listing=$("$nm" -A "$1" 2>&1); then
    echo "$target: $nm failed on $1: $listing"
    exit 2
  fi
  while IFS=$'\t' read -r object seen; do
    verdict[$object]=$seen
    if [ "$seen" = blind ]; then
      echo "$target: $object has no coverage"
      faults=$((faults + 1))
    fi
  done < <(verdicts <<<"$listing" | sort)
  shift
done

blind=0
for object in "${!verdict[@]}"; do
  [ "${verdict[$object]}" = blind ] && blind=$((blind + 1))
done
echo "${#verdict[@]} objects with code, $blind without coverage"
[ "${#verdict[@]}" -gt 0 ] && [ "$faults" -eq 0 ]
