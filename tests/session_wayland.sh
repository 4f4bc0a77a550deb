#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real desk as a native Wayland client of a real compositor: weston, drawing into a
# window on an X server of its own, which gives it a seat (the desk's text field needs one).
# What the desk asks of the compositor is read from its protocol trace: the first title asked for,
# and the only one, must be "Toven R" and the last minimum size 1264 x 720. The desk must show the
# main screen after the splash, take a click there, and print nothing but the protocol trace.
set -euo pipefail
app=$1
pixels=$2
# A private folder and an X server of its own; alike: whether two colours look the same; weston on
# it, and wait_for.
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wayland/weston.sh"
require_weston

begin_session
shown_on_failure "the desk's last lines" "$work/app.log"
# The compositor's own X server, for a seat.
start_x_server 1280x720 || fail "no X server"

# The compositor fills its window with the desk (kiosk shell).
start_weston 1280 720 --shell=kiosk-shell.so --no-config

# The desk, native on Wayland only: no X server to fall back to.
(
  unset DISPLAY
  export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-desk QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
  exec "$app" >"$work/app.log" 2>&1
) & app_pid=$!
ends_with_session "$app_pid"

await_surface "$app_pid"

# What a user sees, probed from the compositor's output: the main screen's navy side column,
# its grey panel and the first booking selected.
colour() { "$pixels" "$output" "$1,$2"; }
shows() { alike "$(colour "$1" "$2")" "${3#\#}"; }
main_screen() { shows 5 700 '#2a2d3e' && shows 1277 600 '#f9f9f9' && shows 610 83 '#f7f7f7' && shows 610 171 '#ffffff'; }
wait_for 60 "$app_pid" "the main screen after the splash" main_screen

# A click on the second booking selects it: the seat's pointer reaches the desk.
xdotool mousemove --window "$output" 413 212 click 1 mousemove --window "$output" 1000 700
second_selected() { shows 610 171 '#f7f7f7' && shows 610 83 '#ffffff'; }
wait_for 30 "$app_pid" "the second booking selected by a click" second_selected
kill -0 "$app_pid" 2>/dev/null || fail "the desk ended"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

log=$work/app.log
other=$(printed_beside_protocol)
[ -z "$other" ] || fail "the desk printed more than the protocol trace:" "$(head -n 40 <<<"$other")"
titles=$(grep -Eo 'xdg_toplevel[@#][0-9]+\.set_title\(.*\)$' "$log" | sed -E 's/^[^(]*\((.*)\)$/\1/' | uniq)
[ "$titles" = '"Toven R"' ] || fail "the titles asked for, in order: ${titles:-none}"
minimum=$(grep -Eo 'xdg_toplevel[@#][0-9]+\.set_min_size\(.*\)$' "$log" | tail -n1 | sed -E 's/^[^(]*\((.*)\)$/\1/')
[ "$minimum" = '1264, 720' ] || fail "the last minimum size asked for is ${minimum:-none}"
echo "native on Wayland: titled \"Toven R\", at least 1264 x 720, through the hand-over, nothing printed"
