#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real desk on its own X server as a user would: waits for the hand-over, clicks through
# the bookings, types a reply, scrolls, goes through the menu, resizes across the breakpoint,
# opens the drawer, and closes the window. Every step is checked on screen as it lands (the
# booking clicked turns grey, the notice rises, the drawer opens and closes, ...), and the menu's
# entries are found in the desk's own picture, so a click that hits nothing fails the test. The
# desk must print nothing at all on the console, and end cleanly when its window is closed.
set -euo pipefail
app=$1
close_window=$2
pixels=$3
# A private folder and an X server of its own; alike: whether two colours look the same.
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
needs Xvfb xdotool xprop
begin_session

start_x_server 2560x1440 || fail "no X server"
unset QT_QPA_PLATFORM

"$app" >"$work/app.log" 2>&1 & app_pid=$!
ends_with_session "$app_pid"

shown_on_failure "the X server's log" "$work/xvfb.log"
await_window "$app_pid"

# The window manager is told the desk's class (its desktop entry's StartupWMClass) and its icon.
class=$(xprop -id "$window" -notype WM_CLASS | sed 's/^[^=]*= //')
[ "$class" = '"harrowlane-desk", "Harrowlane"' ] || fail "window class is $class"
# The icon follows the window's first frame.
for _ in $(seq 1 100); do
  icon=$(xprop -id "$window" -notype -len 8 _NET_WM_ICON)
  grep -q 'Icon (16 x 16)' <<<"$icon" && break
  sleep 0.1
done
grep -q 'Icon (16 x 16)' <<<"$icon" || fail "the window has no icon: $icon"

# What the window shows: one colour per point, "rrggbb".
look() { "$pixels" "$window" "$@"; }
# Waits until the window shows `colour` at x,y, or with "not" anything else; fails after
# `seconds` (10 unless given), saying what it showed.
await() {
  local x=$1 y=$2 negate="" want what seconds seen=""
  if [ "$3" = not ]; then negate=1; shift; fi
  want=$3 what=$4 seconds=${5:-10}
  for _ in $(seq 1 $((seconds * 20))); do
    seen=$(look "$x,$y" 2>/dev/null || true)
    if [ -n "$seen" ]; then
      if [ -z "$negate" ] && alike "$seen" "$want"; then return 0
      elif [ -n "$negate" ] && ! alike "$seen" "$want"; then return 0; fi
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "the desk exited while waiting for $what"
    sleep 0.05
  done
  if [ -n "$negate" ]; then
    fail "$what: the window still shows $want at $x,$y"
  fi
  fail "$what: the window shows ${seen:-nothing} at $x,$y instead of $want"
}
# Waits until a set of points shows something other than it did.
await_change() {
  local before=$1 what=$2
  shift 2
  for _ in $(seq 1 200); do
    [ "$(look "$@")" != "$before" ] && return 0
    sleep 0.05
  done
  fail "$what: nothing changed on screen"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# The pointer rests where it hovers nothing, so no hover highlight tints what is looked at.
rest() { xdotool mousemove --window "$window" "$1" "$2"; }
resize() { xdotool windowsize --sync "$window" "$1" "$2" 2>/dev/null || xdotool windowsize "$window" "$1" "$2"; }

navy=2a2d3e white=ffffff grey=f7f7f7 panel=f9f9f9
# The menu's entries, top to bottom, as the desk draws them: the runs of the menu's icon column
# (x 24) that are not navy, runs less than 16 apart joined and hairlines left out; prints
# each entry's middle.
menu_entries() {
  local height=$1
  local colour
  paste <(seq 0 $((height - 1))) <(look $(seq -f '24,%g' 0 $((height - 1))) | while read -r colour; do
    if alike "$colour" "$navy"; then echo navy; else echo other; fi
  done) | awk '
    function done_run() { if (start >= 0 && end - start >= 5) print int((start + end) / 2) }
    BEGIN { start = -1 }
    $2 == "other" { if (start < 0 || $1 - end > 16) { done_run(); start = $1 } end = $1 }
    END { done_run() }'
}
# Selects the booking card whose middle is at y by a click at x; the card's right edge is at
# `edge`, and `rest_x,rest_y` hovers nothing. The card must turn from white to grey, and the one
# selected before (middle at `previous`) from grey to white.
select_card() {
  local x=$1 y=$2 edge=$3 previous=$4 rest_x=$5 rest_y=$6
  alike "$(look "$((edge - 4)),$y")" "$white" || fail "the card at y $y is not an unselected booking card"
  click "$x" "$y"
  rest "$rest_x" "$rest_y"
  await $((edge - 4)) "$y" "$grey" "the booking card clicked at $x,$y is selected"
  await $((edge - 4)) "$previous" "$white" "the booking card selected before is no longer"
}
card_middle() { echo $((124 + 88 * $1)); }

# The hand-over: the navy menu column, the first booking selected.
await 5 560 "$navy" "the main screen after the hand-over" 30
await 609 "$(card_middle 0)" "$grey" "the first booking selected"

# Wide (1280): the list spans x 213 to 613; every other booking, then back to the first.
previous=$(card_middle 0)
for card in 1 2 3 4 0; do
  select_card 413 "$(card_middle $card)" 613 "$previous" 625 400
  previous=$(card_middle $card)
done

# A reply: what is typed shows in the field, and once erased the field looks as it did.
click 900 692
reply_line=$(for x in $(seq 690 2 1000); do echo "$x,690 $x,694"; done)
empty=$(look $reply_line)
xdotool type --delay 20 "See you in March, Grüße"
await_change "$empty" "the typed reply" $reply_line
xdotool key --clearmodifiers ctrl+a BackSpace
for _ in $(seq 1 200); do [ "$(look $reply_line)" = "$empty" ] && break; sleep 0.05; done
[ "$(look $reply_line)" = "$empty" ] || fail "the erased reply still shows"

# The detail panel scrolls under the wheel; the list, whose cards all fit, is turned too.
panel_column=$(seq -f '700,%g' 150 3 600)
unscrolled=$(look $panel_column)
xdotool mousemove --window "$window" 900 300 click 5 click 5
await_change "$unscrolled" "the detail panel scrolled down by the wheel" $panel_column
scrolled=$(look $panel_column)
xdotool click 4
await_change "$scrolled" "the detail panel scrolled up by the wheel" $panel_column
xdotool mousemove --window "$window" 413 300 click 5 click 4

# Every menu entry of the side column; the restricted first one raises the notice.
column_entries=$(menu_entries 720)
[ "$(wc -l <<<"$column_entries")" -eq 8 ] || fail "the menu column shows $(wc -l <<<"$column_entries") entries, not 8: $column_entries"
first=1
for y in $column_entries; do
  click 100 "$y"
  if [ -n "$first" ]; then
    await 900 715 "$navy" "the access notice"
    first=""
  fi
done

# Narrow (1000): no column; the drawer from the list's menu button, its entries, then Escape.
resize 1000 720
await 5 560 "$white" "the narrow layout, without the menu column"
await 990 560 "$panel" "the detail panel beside the list"
click 40 40
# Open in full: its 304 wide navy surface, and the scrim over the desk beside it.
await 300 560 "$navy" "the drawer opened by the menu button"
await 990 560 not "$panel" "the scrim over the desk"
# The drawer holds the same menu as the column (its last entries may lie under the notices that
# are still queued); its second to fourth entries.
drawer_entries=$(menu_entries 720)
[ "$(head -n4 <<<"$drawer_entries")" = "$(head -n4 <<<"$column_entries")" ] \
  || fail "the drawer's entries lie at $(echo $drawer_entries), the column's at $(echo $column_entries)"
for y in $(sed -n '2,4p' <<<"$drawer_entries"); do click 100 "$y"; done
alike "$(look 300,560)" "$navy" || fail "the drawer closed when its entries were tapped"
# Escape, and at once a tap on a booking card that the closing drawer still covers with one of
# its entries: the tap is the card's.
alike "$(look 200,"$(card_middle 1)")" "$navy" || fail "the drawer does not cover the booking card tapped after Escape"
xdotool key Escape
click 200 "$(card_middle 1)"
rest 385 400
await 5 560 "$white" "the drawer closed by Escape"
# The colours below are read once the scrim has quite gone.
await 990 560 "$panel" "the scrim gone after Escape"
await 371 "$(card_middle 1)" "$grey" "the booking card tapped as the drawer closed is selected"
await 371 "$(card_middle 0)" "$white" "the booking card selected before is no longer"
previous=$(card_middle 1)
for card in 3 0; do
  select_card 200 "$(card_middle $card)" 375 "$previous" 385 400
  previous=$(card_middle $card)
done

# Large (2400 x 1300): the column is back; the list spans x 400 to 1150.
resize 2400 1300
await 5 560 "$navy" "the wide layout at 2400"
for card in 2 4 1; do
  select_card 900 "$(card_middle $card)" 1150 "$previous" 1160 600
  previous=$(card_middle $card)
done
resize 1280 720
await 5 560 "$navy" "the wide layout at 1280"
await 609 "$previous" "$grey" "the selection kept through the resizes"

# The user closes the window; the desk ends on its own.
ASAN_OPTIONS=detect_leaks=0 "$close_window" "$window"
status=""
for _ in $(seq 1 300); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    status=0; wait "$app_pid" || status=$?
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the desk did not end after its window was closed"
[ "$status" -eq 0 ] || fail "the desk ended with status $status"
[ -s "$work/app.log" ] && fail "the desk printed on the console"
echo "a session through the desk's screens, every step seen on screen, printed nothing and ended cleanly"
