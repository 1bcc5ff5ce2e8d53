# A private X server for the tests and benchmarks that need a real one. Source it, then
#
#   xvfb_start <folder> <W>x<H>x<depth> [Xvfb options...]
#
# starts Xvfb on the first free display (-displayfd, so two runs at once never meet),
# its log and the display number in <folder>, waits up to 10 s for it and exports
# DISPLAY; xvfb_pid is its pid. xvfb_stop ends it (also safe when it never started).

xvfb_pid=

xvfb_start() {
  local folder=$1 screen=$2 i
  shift 2
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" "$@" 3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb_pid=$!
  for ((i = 0; i < 100; i++)); do [[ -s $folder/display ]] && break; sleep 0.1; done
  [[ -s $folder/display ]] || { echo "Xvfb did not start" >&2; cat "$folder/xvfb.log" >&2; return 1; }
  export DISPLAY=:$(head -n1 "$folder/display")
}

xvfb_stop() {
  [[ -n $xvfb_pid ]] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}
