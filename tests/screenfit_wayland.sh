#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real desk as a native Wayland client of weston's desktop shell, whose panel keeps the
# top of a 1366 x 768 screen, as a laptop's desktop does, and checks from the protocol trace that
# the window, title bar and borders included, never exceeds the room the compositor gives it:
# restored, within the size the compositor gives it maximised; maximised (from its title bar's
# button), within the size the compositor asks for. Each time "Send reply", at the window's foot,
# is on screen.
set -euo pipefail
app=$1
pixels=$2
# A private folder and an X server of its own; alike: whether two colours look the same; weston on
# it, and wait_for.
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wayland/weston.sh"
require_weston

begin_session
shown_on_failure "the desk's trace and lines" "$work/app.log"
start_x_server 1366x768 || fail "no X server"
# The desktop shell with its panel along the top, in colours of its own so the window stands out.
background=3a3a3a
panel=00c000
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
xwayland=false

[shell]
panel-position=top
panel-color=0xff$panel
background-color=0xff$background
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
start_weston 1366 768 --shell=desktop-shell.so --config="$work/weston.ini"
panel_shown() { alike "$("$pixels" "$output" 683,5)" "$panel"; }
wait_for 30 "$compositor" "the panel" panel_shown

(
  unset DISPLAY
  export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-desk QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
  exec "$app" >"$work/app.log" 2>&1
) & app_pid=$!
ends_with_session "$app_pid"

# The desk's window in the trace: the toplevel captioned "Toven R", and the surface it belongs to.
log=$work/app.log
toplevel="" surface=""
find_window() {
  toplevel=$(grep -Eo 'xdg_toplevel[@#][0-9]+\.set_title\("Toven R"\)' "$log" | head -n1 | grep -Eo '[0-9]+' | head -n1)
  [ -n "$toplevel" ] || return 1
  surface=$(grep -Eo "xdg_surface[@#][0-9]+\.get_toplevel\(new id xdg_toplevel[@#]$toplevel\)" "$log" | head -n1 \
    | sed -E 's/^xdg_surface[@#]([0-9]+).*/\1/')
  [ -n "$surface" ]
}
wait_for 30 "$app_pid" "the desk's window" find_window
# The last size the window gave itself (title bar and borders included), as "W H".
geometry() {
  grep -Eo "xdg_surface[@#]$surface\.set_window_geometry\([-0-9]+, [-0-9]+, [0-9]+, [0-9]+\)" "$log" | tail -n1 \
    | sed -E 's/.*\([-0-9]+, [-0-9]+, ([0-9]+), ([0-9]+)\)/\1 \2/'
}

# Where the window is on the output: its left, right and top edges, found against the
# wallpaper beside it and the panel above it.
left="" right="" top=""
row() { local y=$1 x points=(); for x in $(seq 0 1365); do points+=("$x,$y"); done; "$pixels" "$output" "${points[@]}"; }
column() { local x=$1 y points=(); for y in $(seq 0 767); do points+=("$x,$y"); done; "$pixels" "$output" "${points[@]}"; }
locate() {
  local colours
  mapfile -t colours < <(row 400)
  left="" right=""
  for x in "${!colours[@]}"; do
    [ "${colours[$x]}" = "$background" ] && continue
    [ -n "$left" ] || left=$x
    right=$((x + 1))
  done
  [ -n "$left" ] || return 1
  mapfile -t colours < <(column $((left + 200)))
  top=""
  for y in "${!colours[@]}"; do
    [ "${colours[$y]}" = "$background" ] || [ "${colours[$y]}" = "$panel" ] || { top=$y; break; }
  done
  [ -n "$top" ]
}
# The main screen after the splash: the side menu's navy beside the window's left border, and
# "Send reply" in the desk's blue 30 pixels above the window's foot, on screen.
main_screen_on_screen() {
  local size width height
  locate || return 1
  size=$(geometry)
  width=${size% *} height=${size#* }
  [ $((top + height)) -le 768 ] && [ "$right" -le 1366 ] || return 1
  alike "$("$pixels" "$output" "$((left + 8)),$((top + height - 60))")" 2a2d3e \
    && alike "$("$pixels" "$output" "$((right - 30)),$((top + height - 33))")" 2697ff
}
wait_for 60 "$app_pid" "the main screen, whole and on screen, restored" main_screen_on_screen
restored=$(geometry)

# Maximised from the title bar's button, second from the right.
configures_before=$(grep -Ec "xdg_toplevel[@#]$toplevel\.configure\([1-9]" "$log" || true)
xdotool mousemove --window "$output" $((right - 43)) $((top + 15)) click 1 mousemove --window "$output" 683 400
asked=""
maximised() {
  local line
  line=$(grep -E "xdg_toplevel[@#]$toplevel\.configure\([1-9]" "$log" | sed -n "$((configures_before + 1))p")
  [ -n "$line" ] || return 1
  asked=$(sed -E 's/.*configure\(([0-9]+), ([0-9]+),.*/\1 \2/' <<<"$line")
  # The window has answered once its geometry follows that configure in the trace.
  grep -E "xdg_toplevel[@#]$toplevel\.configure\([1-9]|xdg_surface[@#]$surface\.set_window_geometry" "$log" | tail -n1 \
    | grep -q set_window_geometry
}
wait_for 30 "$app_pid" "the window maximised" maximised
wait_for 30 "$app_pid" "the main screen, whole and on screen, maximised" main_screen_on_screen
maximised_size=$(geometry)

within() { [ "${1% *}" -le "${2% *}" ] && [ "${1#* }" -le "${2#* }" ]; }
echo "the compositor gives a maximised window ${asked/ / x }"
echo "restored: ${restored/ / x }; maximised: ${maximised_size/ / x }"
within "$restored" "$asked" || fail "restored, the window (${restored/ / x }) exceeds the room given (${asked/ / x })"
within "$maximised_size" "$asked" || fail "maximised, the window (${maximised_size/ / x }) exceeds the size asked for (${asked/ / x })"
kill -0 "$app_pid" 2>/dev/null || fail "the desk ended"
echo "the whole window beneath weston's panel, restored and maximised"
