#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real desk on Xorg with the dummy video driver, as on a machine without a GPU. That
# server offers DRI2 with no driver behind it, so OpenGL there would be Mesa's software rasteriser:
# the desk must draw with the software scene graph (no OpenGL driver in its process), show the main
# screen after the splash, and print nothing. Xorg takes its configuration from root only.
set -euo pipefail
app=$1
pixels=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x11/session.sh"
needs Xorg xdotool
[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || skip "the dummy video driver is missing"
[ "$(id -u)" -eq 0 ] || skip "Xorg takes a configuration file from root only"
begin_session
start_xorg "$here/x11/xorg-dummy.conf" || fail "no X server"
unset QT_QPA_PLATFORM QT_QUICK_BACKEND QSG_RHI_BACKEND
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime "$app" >"$work/app.log" 2>&1 & app_pid=$!
ends_with_session "$app_pid"

await_window "$app_pid"

# The main screen after the splash: the navy side column, the grey panel, the first booking
# selected.
shows() { alike "$("$pixels" "$window" "$1,$2" 2>/dev/null || true)" "${3#\#}"; }
main_screen() { shows 5 700 '#2a2d3e' && shows 1277 600 '#f9f9f9' && shows 610 83 '#f7f7f7' && shows 610 171 '#ffffff'; }
for _ in $(seq 1 300); do
  main_screen && break
  kill -0 "$app_pid" 2>/dev/null || fail "the desk exited before the main screen showed"
  sleep 0.1
done
main_screen || fail "no main screen within 30 s: $("$pixels" "$window" 5,700 1277,600 610,83 610,171 | tr '\n' ' ')"

drivers=$(opengl_driver_of "$app_pid")
[ -z "$drivers" ] || fail "the desk draws with OpenGL on the software rasteriser; it loaded: $(echo $drivers)"
[ -s "$work/app.log" ] && fail "the desk printed on the console"
echo "Xorg with the dummy driver: the software scene graph, the main screen shown, nothing printed"
