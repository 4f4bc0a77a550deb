#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real desk on the remote desktop's own X server (xorgxrdp's driver), started as its
# session manager starts it but without the daemon, so no remote client has connected. Where the
# server then has no monitor (a screen of no size to Qt), the window keeps its own size and shows
# the wide main screen; once a 1024 x 768 monitor is added, as a client's connection adds one, the
# window fits it and shows the narrow layout. Where the server starts with its monitor, the window
# fits that. The server offers DRI2 with no driver behind it: the desk draws with the software scene
# graph. Asked for its window's log, it says once why the window does not fit a screen without
# room, and prints nothing else. Xorg takes its configuration from root only.
set -euo pipefail
app=$1
pixels=$2
config=/etc/X11/xrdp/xorg.conf
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x11/session.sh"
needs Xorg xdotool xrandr
[ -e "$config" ] && [ -e /usr/lib/xorg/modules/drivers/xrdpdev_drv.so ] || skip "xorgxrdp is missing"
[ "$(id -u)" -eq 0 ] || skip "Xorg takes a configuration file from root only"
begin_session
start_xorg "$config" || fail "no X server"
monitors=$(xrandr --listmonitors | sed -n 's/^Monitors: //p')
unset QT_QPA_PLATFORM QT_QUICK_BACKEND QSG_RHI_BACKEND
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime QT_LOGGING_RULES=harrowlane.window.info=true "$app" >"$work/app.log" 2>&1 & app_pid=$!
ends_with_session "$app_pid"

await_window "$app_pid"

size() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p'; }
shows() { alike "$("$pixels" "$window" "$1,$2" 2>/dev/null || true)" "${3#\#}"; }
# The wide main screen, where the server's 1024 x 768 root shows it: the navy side column, the grey
# panel, the first booking selected.
wide() { shows 5 700 '#2a2d3e' && shows 625 600 '#f9f9f9' && shows 610 83 '#f7f7f7' && shows 610 171 '#ffffff'; }
# The narrow layout, its menu in a closed drawer: the booking list at the left edge, the first
# booking selected, the grey panel.
narrow() { ! shows 5 700 '#2a2d3e' && shows 200 120 '#f7f7f7' && shows 200 200 '#ffffff' && shows 1000 600 '#f9f9f9'; }
# Waits up to 30 s for the window to be `expected` in size and show `layout`.
await() {
  local expected=$1 layout=$2
  for _ in $(seq 1 300); do
    [ "$(size)" = "$expected" ] && "$layout" && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the desk exited while waiting for the $layout layout at $expected"
    sleep 0.1
  done
  fail "not the $layout layout at $expected within 30 s: the window is $(size) and shows" \
       "$("$pixels" "$window" 5,700 625,600 610,83 610,171 200,120 200,200 1000,600 2>/dev/null | tr '\n' ' ')"
}

if [ "$monitors" = 0 ]; then
  await 1280x720 wide
  echo "no monitor: the window keeps its own 1280 x 720 and shows the wide main screen"
  xrandr --setmonitor xrdp0 1024/271x768/203+0+0 none
fi
await 1024x720 narrow
echo "a 1024 x 768 monitor: the window fits it, 1024 x 720, and shows the narrow layout"

drivers=$(opengl_driver_of "$app_pid")
[ -z "$drivers" ] || fail "the desk draws with OpenGL on the software rasteriser; it loaded: $(echo $drivers)"
said=$(grep -c '^harrowlane.window: the screen .* has no room (0 x 0)' "$work/app.log" || true)
[ "$said" = "$([ "$monitors" = 0 ] && echo 1 || echo 0)" ] || fail "the desk said $said times why its window does not fit"
grep -qv '^harrowlane.window: ' "$work/app.log" && fail "the desk printed more than its window's log"
echo "xorgxrdp without its daemon: the software scene graph, a usable window, nothing printed"
