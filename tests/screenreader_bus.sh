#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reads the real desk on a real accessibility bus, as a screen reader does: its own X server, its
# own session bus (which starts the accessibility bus launcher and registry when asked), its own
# temporary folders, so it runs beside other X tests. read_desk.py does the reading.
set -euo pipefail
app=$1
reader=$2
python=/usr/bin/python3
# A private folder and an X server of its own.
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
needs Xvfb xdotool dbus-run-session
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "the accessibility bus launcher is missing"
"$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi missing"

begin_session
start_x_server 1920x1080 || fail "no X server"

mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/config \
       XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache NO_AT_BRIDGE=0
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
status=0
dbus-run-session -- "$python" "$reader" "$app" "$work" 2>"$work/bus.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- the buses and their services said:"; cat "$work/bus.log"
  if [ -s "$work/orca.log" ]; then
    echo "--- Orca said:"; grep -o "SPEECH OUTPUT: '[^']*'" "$work/orca.log" | tail -n 40
  fi
fi
exit "$status"
