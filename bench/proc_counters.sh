# Counters of running processes from /proc, summed over all their threads, for the
# benchmark scripts to source.

cpu_ns() {  # every thread's time on a CPU so far
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f\n", n}'
}
switches() {  # every thread's context switches, voluntary and involuntary, so far
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n + 0}'
}

# Samples every pid given, waits <seconds>, samples them again; prints one line
# "cpu-ms wake-ups" per pid, in the order given.
window_figures() {
  local seconds=$1 pid i=0 c0 s0
  shift
  local before=()
  for pid; do before+=("$(cpu_ns "$pid") $(switches "$pid")"); done
  sleep "$seconds"
  for pid; do
    read -r c0 s0 <<<"${before[i]}"
    i=$((i + 1))
    echo "$((($(cpu_ns "$pid") - c0) / 1000000)) $(($(switches "$pid") - s0))"
  done
}
