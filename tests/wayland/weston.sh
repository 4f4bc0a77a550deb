# SPDX-License-Identifier: MIT
# Sourced, after tests/x11/session.sh, by the tests that run the desk as a native Wayland client
# of weston drawing into a window on the session's X server, which gives it a seat. A test that
# fails shows the compositor's log too.

# Skips the test where weston, Xvfb, xdotool or Qt's Wayland platform is missing (fails in CI).
require_weston() {
  needs Xvfb weston xdotool qtpaths6
  [ -e "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqwayland-generic.so" ] \
    || skip "the Qt Wayland platform plugin is missing"
}

# Polls `condition` (a command) ten times a second for up to `seconds`, while `pid` lives.
wait_for() {
  local seconds=$1 pid=$2 what=$3; shift 3
  for _ in $(seq 1 $((seconds * 10))); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || fail "$what: the process $pid ended first"
    sleep 0.1
  done
  fail "$what: not within $seconds s"
}

# start_weston WIDTH HEIGHT OPTION...: weston's X11 back end at that size, with the options given
# (its shell, its configuration), in a runtime folder of its own, $work/runtime, on the socket
# wayland-desk. Once it answers, $compositor is its process and $output the X window it draws in.
start_weston() {
  mkdir -m 700 "$work/runtime"
  shown_on_failure "the compositor's log" "$work/weston.log"
  XDG_RUNTIME_DIR=$work/runtime weston --backend=x11-backend.so --use-pixman --width="$1" --height="$2" \
    --socket=wayland-desk --idle-time=0 --log="$work/weston.log" "${@:3}" >"$work/weston.out" 2>&1 &
  compositor=$!
  ends_with_session "$compositor"
  wait_for 30 "$compositor" "the compositor's socket" test -S "$work/runtime/wayland-desk"
  output=""
  wait_for 30 "$compositor" "the compositor's window" find_output
}
find_output() { output=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n1); [ -n "$output" ]; }
