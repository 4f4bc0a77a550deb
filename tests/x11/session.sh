# SPDX-License-Identifier: MIT
# Sourced by the session tests and the screenshot script, which run the real desk on an X server
# of their own, and read colours off a real window as "rrggbb".

# begin_session: a private folder for the session's files, $work, so sessions run side by side;
# when the script exits, every process handed to ends_with_session is ended and the folder goes.
begin_session() {
  work=$(mktemp -d)
  session_pids=()
  trap end_session EXIT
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
# Ends the test as failed: why, then what the desk printed, which the tests keep in $work/app.log.
# A test that keeps other logs says so in a fail of its own.
fail() {
  echo "$*"
  [ -s "$work/app.log" ] && { echo "the desk printed:"; cat "$work/app.log"; }
  exit 1
}

# Waits up to 30 s for the desk's window, captioned with the signed-in user's name, and prints its
# id. Status 1 where the desk (process $1) ended first, 2 where the window never showed.
desk_window() {
  local id
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible --name '^Toven R$' 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 2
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
