#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real desk as a native Wayland client of weston's headless back end, a compositor that
# offers no seat: no keyboard, no pointer, no touch, as a remote desktop's compositor is until a
# client connects. The desk must start, show the main screen after the splash (read from pictures
# of the compositor's output), keep running, and print nothing beside its Wayland protocol trace.
# It draws with the software scene graph there (no render node): from Qt 6.5 on, its process then
# holds no OpenGL driver; Qt 6.4's Wayland platform loads one to learn whether it may draw the
# window's title bar.
set -euo pipefail
app=$1
screen_pixels=$2
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
needs weston weston-screenshooter qtpaths6
[ -e "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqwayland-generic.so" ] \
  || skip "the Qt Wayland platform plugin is missing"

begin_session
shown_on_failure "the compositor's log" "$work/weston.log"
# The compositor, in a runtime folder of its own; its debug extension lets a client take pictures
# of its output.
mkdir -m 700 "$work/runtime" "$work/shots"
XDG_RUNTIME_DIR=$work/runtime weston --backend=headless-backend.so --use-pixman --width=1920 --height=1080 \
  --socket=wayland-desk --no-config --idle-time=0 --debug --log="$work/weston.log" >"$work/weston.out" 2>&1 &
compositor=$!
ends_with_session "$compositor"
for _ in $(seq 1 300); do
  [ -S "$work/runtime/wayland-desk" ] && break
  kill -0 "$compositor" 2>/dev/null || fail "the compositor ended"
  sleep 0.1
done
[ -S "$work/runtime/wayland-desk" ] || fail "the compositor's socket did not appear"

(
  unset DISPLAY QT_QUICK_BACKEND QSG_RHI_BACKEND QT_IM_MODULE
  export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-desk QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
  exec "$app" >"$work/app.log" 2>&1
) & app_pid=$!
ends_with_session "$app_pid"
await_surface "$app_pid"

# The main screen as the output shows it, the window found by its navy top-left corner: the navy
# side column, the grey panel, the first booking selected.
seen=""
main_screen() {
  local picture
  rm -f "$work/shots"/*.png
  (cd "$work/shots" && XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-desk weston-screenshooter >/dev/null 2>&1) || return 1
  picture=$(ls "$work/shots"/*.png 2>/dev/null | head -n1)
  [ -n "$picture" ] || return 1
  seen=$("$screen_pixels" "$picture" '#2a2d3e' 5,700 1277,600 610,83 610,171 2>/dev/null | tr '\n' ' ') || return 1
  [ "$seen" = "2a2d3e f9f9f9 f7f7f7 ffffff " ]
}
for _ in $(seq 1 60); do
  main_screen && break
  kill -0 "$app_pid" 2>/dev/null || { status=0; wait "$app_pid" || status=$?; fail "the desk ended with status $status"; }
  sleep 0.5
done
main_screen || fail "no main screen within 30 s; the output shows ${seen:-no desk}"
kill -0 "$app_pid" 2>/dev/null || fail "the desk ended after showing the main screen"

qt=$(qtpaths6 --query QT_VERSION)
if [ "$(printf '%s\n' 6.5 "$qt" | sort -V | head -n1)" = 6.5 ]; then
  drivers=$(opengl_driver_of "$app_pid")
  [ -z "$drivers" ] || fail "the desk holds an OpenGL driver it does not draw with: $(echo $drivers)"
fi
other=$(printed_beside_protocol)
[ -z "$other" ] || fail "the desk printed more than the protocol trace:" "$(head -n 40 <<<"$other")"
echo "weston without a seat: the main screen shown, still running, nothing printed"
