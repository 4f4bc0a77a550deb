# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the session tests and the screenshot script, which run the real desk on an X server
# or a Wayland compositor of their own, and read colours off a real window as "rrggbb".
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# begin_session: a private folder for the session's files, $work, so sessions run side by side;
# when the script exits, every process handed to ends_with_session is ended and the folder goes.
# The desk's console output belongs in $work/app.log: a failure prints it.
begin_session() {
  work=$(mktemp -d)
  session_pids=()
  trap end_session EXIT
  shown_on_failure "the desk printed" "$work/app.log"
}
ends_with_session() { session_pids+=("$1"); }
end_session() {
  local pid
  for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# start_x_server WIDTHxHEIGHT [OPTION...]: starts Xvfb for the session on a free display, which it
# names once it accepts connections, and exports DISPLAY; its log is $work/xvfb.log. The server
# does not reset when a short-lived client (xdotool, xprop) leaves while the desk is still
# connecting; it listens on no network unless an option says so. Returns non-zero, having printed
# the server's log, when it does not start.
start_x_server() {
  local number
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset "${@:2}" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  ends_with_session $!
  if ! read -r -t 30 number <"$work/display"; then
    echo "the X server did not start:"
    cat "$work/xvfb.log"
    return 1
  fi
  export DISPLAY=:$number
}
# await_window PID: the one wait for the desk's window on X, which every session test starts
# with. Waits up to 30 s for the desk (process PID) to show its window, captioned with the
# signed-in user's name, and sets $window to its id; fails the test where the desk ends first or
# shows no such window in that time.
await_window() {
  local status deadline=$((SECONDS + 30))
  window=""
  while [ "$SECONDS" -lt "$deadline" ]; do
    window=$(xdotool search --onlyvisible --name '^Toven R$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && return 0
    if ! kill -0 "$1" 2>/dev/null; then
      status=0; wait "$1" || status=$?
      fail "the desk ended with status $status before its window showed"
    fi
    sleep 0.1
  done
  fail "the desk showed no window captioned 'Toven R' within 30 s; the windows shown:" \
    "$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort -u | tr '\n' ';' || true)"
}

# await_surface PID: the same wait on Wayland, for a desk started with WAYLAND_DEBUG=1 (its
# protocol trace in $work/app.log): its top-level window made and given its first picture.
await_surface() {
  local status deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    grep -Eq 'xdg_toplevel[@#]' "$work/app.log" &&
      grep -Eq -- '-> wl_surface[@#][0-9]+\.attach\(wl_buffer[@#]' "$work/app.log" && return 0
    if ! kill -0 "$1" 2>/dev/null; then
      status=0; wait "$1" || status=$?
      fail "the desk ended with status $status before its window showed"
    fi
    sleep 0.1
  done
  fail "the desk showed no window within 30 s"
}
# What the desk printed beside libwayland's protocol trace in $work/app.log: "[time] ", the event
# queue's name in braces (newer libwayland), an optional " -> " for requests, then
# object@id.message(arguments), or object#id in newer libwayland.
printed_beside_protocol() {
  local protocol='^\[ *[0-9]+\.[0-9]+\] (\{[^}]*\} )?(discarded )?( *-> )?[A-Za-z_][A-Za-z_0-9]*[@#][0-9]+\.[A-Za-z_0-9]+\(.*\)$'
  grep -Ev "$protocol" "$work/app.log" || true
}

# Whether two colours are the same: the desk draws every flat colour exactly, in both renderers.
alike() {
  [ ${#1} -eq 6 ] && [ "$1" = "$2" ]
}

# start_xorg CONFIG: starts Xorg with the configuration file given (as root: Xorg takes a file
# outside its own folders from root only) on a free display, which it names once it accepts
# connections, and exports DISPLAY; its log is $work/xorg.log. It takes no console: a seat other
# than seat0 has no virtual terminals. Returns non-zero, having printed the log, when it does not
# start.
start_xorg() {
  local number
  mkfifo "$work/xorg-display"
  Xorg -displayfd 3 -config "$1" -logfile "$work/xorg.log" -seat seat-harrowlane-test -nolisten tcp -noreset \
    3>"$work/xorg-display" >"$work/xorg.out" 2>&1 &
  ends_with_session $!
  if ! read -r -t 30 number <"$work/xorg-display"; then
    echo "Xorg did not start:"
    cat "$work/xorg.out" "$work/xorg.log" 2>/dev/null | grep -E '\(EE\)|Fatal' || tail -n 20 "$work/xorg.log"
    return 1
  fi
  export DISPLAY=:$number
}

# opengl_driver_of PID: the OpenGL driver libraries the process has loaded (Mesa's dispatch and
# drivers, and the compiler its software rasteriser runs on), one per line; none when it draws
# with the software scene graph.
opengl_driver_of() {
  grep -oE '[^/ ]*(libGLX_mesa|libEGL_mesa|_dri|libgallium|libLLVM)[^/ ]*\.so[.0-9]*$' "/proc/$1/maps" | sort -u || true
}
