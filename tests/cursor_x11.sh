#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Moves the pointer of a real X server over the desk's main screen and reads the cursor the server
# shows there: the pointing hand over every control that can be pressed, the I-beam over the reply
# field, the arrow everywhere else, by the names the cursor theme gives them. LAYOUT is "wide" (the
# side menu beside the bookings, on a 1920 x 1080 screen) or "narrow" (the menu in a drawer, on a
# 1024 x 768 screen, read closed and open; beneath the open drawer's shade nothing can be pressed).
set -euo pipefail
app=$1
cursor=$2
layout=$3
# A private folder and an X server of its own.
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
needs Xvfb xdotool xwininfo
begin_session
case "$layout" in
  wide) start_x_server 1920x1080 || fail "no X server"; expected_width=1280 ;;
  narrow) start_x_server 1024x768 || fail "no X server"; expected_width=1024 ;;
  *) echo "no such layout: $layout"; exit 2 ;;
esac
unset QT_QPA_PLATFORM QT_QUICK_BACKEND
"$app" >"$work/app.log" 2>&1 & app_pid=$!
ends_with_session "$app_pid"
shown_on_failure "the desk printed" "$work/app.log"
await_window "$app_pid"
width=$(xwininfo -id "$window" | sed -n 's/^ *Width: //p')
[ "$width" = "$expected_width" ] || fail "the window is $width wide, not $expected_width: not the $layout layout"

# The kind of cursor a theme's name stands for.
kind_of() {
  case "$1" in
    pointing_hand | pointer | hand1 | hand2 | hand) echo hand ;;
    text | xterm | ibeam) echo I-beam ;;
    left_ptr | default | arrow | top_left_arrow) echo arrow ;;
    *) echo "unknown \"$1\"" ;;
  esac
}
# Moves the pointer to the point and waits up to 10 s for the kind of cursor wanted; the cursor's
# name is left in $shown. The desk answers a move on its own time, so a cursor is only taken as the
# answer to the move once it has changed: each reading starts from a point of another kind. The
# pointer moves by a pixel back and forth meanwhile, as a hand on a mouse does: a view that comes
# up under a pointer at rest is not hovered until the pointer moves.
shown=""
move_until() {
  local point=$1 want=$2 name="" step
  for step in $(seq 1 100); do
    name=$("$cursor" "$window" "$((${point%,*} + step % 2)),${point#*,}" | cut -d' ' -f1)
    [ "$(kind_of "$name")" = "$want" ] && { shown=$name; return 0; }
    kill -0 "$app_pid" 2>/dev/null || fail "the desk ended"
    sleep 0.1
  done
  shown=$name
  return 1
}
report=()
# check WHAT X,Y KIND: the cursor over WHAT, at X,Y of the window, is of KIND.
check() {
  local what=$1 point=$2 want=$3 from
  # From a point showing another kind of cursor.
  if [ "$want" = arrow ]; then from=$hand_spot; else from=$arrow_spot; fi
  move_until "$from" "$([ "$want" = arrow ] && echo hand || echo arrow)" \
    || fail "at the starting point $from the cursor is \"$shown\""
  move_until "$point" "$want" || fail "over $what ($point) the cursor is $(kind_of "$shown"), not the $want"
  report+=("$layout: $what: $shown")
}

# The main screen, once the splash has handed over: the first booking's card shows a hand.
if [ "$layout" = wide ]; then
  arrow_spot=400,600 hand_spot=400,212
  move_until "$hand_spot" hand || fail "no main screen: over the second booking the cursor is \"$shown\""
  check "the Dashboard menu entry" 90,197 hand
  check "the current menu entry, Bookings" 88,253 hand
  check "the menu's header" 106,112 arrow
  check "the overflow button" 573,40 hand
  check "the list's heading" 300,40 arrow
  check "the third booking's card" 400,300 hand
  check "the empty end of the list" 400,600 arrow
  check "the print button" 1230,24 hand
  check "the header's title" 660,24 arrow
  check "Confirm" 1127,114 hand
  check "Reject" 1201,114 hand
  check "the action bar's text" 700,114 arrow
  check "the card check" 1052,272 hand
  check "the guest's contact values" 747,240 arrow
  check "Paid" 960,458 hand
  check "the apartment picture" 697,400 arrow
  check "the reply field" 900,691 I-beam
  check "the attachment icon" 641,691 arrow
  check "Send reply" 1210,691 hand
else
  arrow_spot=200,600 hand_spot=200,212
  move_until "$hand_spot" hand || fail "no main screen: over the second booking the cursor is \"$shown\""
  check "the menu button" 40,40 hand
  check "the overflow button" 343,40 hand
  check "the first booking's card" 200,120 hand
  check "the empty end of the list" 200,600 arrow
  check "the print button" 952,24 hand
  check "Confirm" 871,114 hand
  check "Reject" 945,114 hand
  check "the card check" 822,272 hand
  check "Paid" 737,458 hand
  check "the reply field" 650,691 I-beam
  check "the attachment icon" 411,691 arrow
  check "Send reply" 955,691 hand
  # The drawer, opened from the menu button.
  xdotool mousemove --window "$window" 40 40 click 1
  arrow_spot=150,112 hand_spot=90,197
  move_until "$hand_spot" hand || fail "no drawer: over its first entry the cursor is \"$shown\""
  check "the drawer's Dashboard entry" 90,197 hand
  check "the drawer's current entry, Bookings" 88,253 hand
  check "the drawer's header" 150,112 arrow
  check "Confirm beneath the shade" 871,114 arrow
  check "the reply field beneath the shade" 650,691 arrow
  check "a booking's card beneath the shade" 340,212 arrow
fi
printf '%s\n' "${report[@]}"
[ ! -s "$work/app.log" ] || fail "the desk printed on the console"
echo "the cursor a desktop shows over each part of the $layout layout"
