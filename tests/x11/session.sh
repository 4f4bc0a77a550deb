# SPDX-License-Identifier: MIT
# Sourced by the session tests and the screenshot script, which run the real desk on an X server
# of their own, and read colours off a real window as "rrggbb".

# start_x_server FOLDER WIDTHxHEIGHT: starts Xvfb on a free display, which it names once it
# accepts connections, with its log in FOLDER/xvfb.log; sets xvfb to its pid and exports DISPLAY.
# The server does not reset when a short-lived client (xdotool, xprop) leaves while the desk is
# still connecting. Returns non-zero, having printed the server's log, when it does not start.
start_x_server() {
  local folder=$1 screen=$2 number
  mkfifo "$folder/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$folder/display" \
    >"$folder/xvfb.log" 2>&1 &
  xvfb=$!
  if ! read -r -t 30 number <"$folder/display"; then
    echo "the X server did not start:"
    cat "$folder/xvfb.log"
    return 1
  fi
  export DISPLAY=:$number
}

# Whether two colours look the same: each channel within 2. Qt's software renderer (the sanitizer
# runs) may leave the main screen a 256th short of opaque after the page transition on a loaded
# machine, one step lighter or darker per channel; no user sees that, and every colour a session
# tells apart differs by far more.
alike() {
  local a=$1 b=$2 i d
  [ ${#a} -eq 6 ] && [ ${#b} -eq 6 ] || return 1
  for i in 0 2 4; do
    d=$((16#${a:i:2} - 16#${b:i:2}))
    [ "$d" -ge -2 ] && [ "$d" -le 2 ] || return 1
  done
}
