# Sourced by the scripts that drive the program on a private X server (tests/e2e/*.sh and
# tools/measure-*.sh). It gives them:
#   work             a scratch directory, removed at exit;
#   xvfb_pid,        the X server's and the program's processes, killed at exit when set;
#   app_pid
#   start_private_x  starts Xvfb (1280x1024x24, no TCP, no reset when the last client leaves, so
#                    that launches one after another find the same server) on a display number the
#                    server chooses itself, so that scripts running at once never share one; sets
#                    `display` and exports DISPLAY; fails when the server does not come up in 10 s.
#   start_private_x_for_wine
#                    start_private_x, then a fresh wine server for $WINEPREFIX: a server started
#                    before (on another display, or none) keeps wine's desktop there, and a wine
#                    program's windows would never be shown on this display.
#   wait_window      `wait_window SECONDS SEARCH-OPTIONS...` prints the first window that
#                    `xdotool search SEARCH-OPTIONS...` finds, polling for up to SECONDS; fails when
#                    none appears. `xdotool search --sync` is not used: it aborts with BadWindow when
#                    a window it is looking at closes meanwhile (a dialog going away as the next
#                    one opens).
work=$(mktemp -d)
xvfb_pid=""
app_pid=""

private_x_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap private_x_cleanup EXIT

start_private_x() {
  local _
  # Xvfb writes the display's number to descriptor 3 once it accepts connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || return 1
  display=$(head -n 1 "$work/display")
  export DISPLAY=":$display"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  xdpyinfo >/dev/null 2>&1
}

start_private_x_for_wine() {
  start_private_x || return
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

wait_window() {
  local seconds=$1 found="" _
  shift
  for _ in $(seq $((seconds * 10))); do
    found=$(xdotool search "$@" 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] && echo "$found"
}
