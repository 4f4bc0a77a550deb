#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real desk on its own X server as a user would: waits past the hand-over, clicks
# through the bookings and the menu, types a reply, scrolls, resizes across the breakpoint, opens
# the drawer, and closes the window. The desk must print nothing at all on the console, and end
# cleanly when its window is closed.
set -euo pipefail
app=$1
close_window=$2
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb or xdotool missing: skipping"
  exit 77
fi

work=$(mktemp -d)
# The X server picks a free display itself; it does not reset when a short-lived client (xdotool)
# leaves while the desk is still connecting.
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 2560x1440x24 -nolisten tcp >"$work/xvfb.log" 2>&1 & xvfb=$!
exec 3>&-
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
unset QT_QPA_PLATFORM

"$app" >"$work/app.log" 2>&1 & app_pid=$!

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Toven R$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || { echo "the desk exited:"; cat "$work/app.log"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "the desk's window never showed"; exit 1; }

# The window manager is told the desk's class (its desktop entry's StartupWMClass) and its icon.
if command -v xprop >/dev/null; then
  class=$(xprop -id "$window" -notype WM_CLASS | sed 's/^[^=]*= //')
  [ "$class" = '"harrowlane-desk", "Harrowlane"' ] || { echo "window class is $class"; exit 1; }
  # The icon follows the window's first frame.
  for _ in $(seq 1 50); do
    icon=$(xprop -id "$window" -notype -len 8 _NET_WM_ICON)
    grep -q 'Icon (16 x 16)' <<<"$icon" && break
    sleep 0.1
  done
  grep -q 'Icon (16 x 16)' <<<"$icon" || { echo "the window has no icon: $icon"; exit 1; }
fi

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.15; }
resize() { xdotool windowsize --sync "$window" "$1" "$2" 2>/dev/null || xdotool windowsize "$window" "$1" "$2"; sleep 0.5; }

sleep 6 # past the five-second hand-over

# Wide: the bookings, one after another, and every menu entry of the side column.
for y in 100 170 240 310 380 450 520; do click 413 "$y"; done
for i in 0 1 2 3 4 5 6 7; do click 100 $((197 + 56 * i)); done
# A reply, and the panel and the list scrolled.
click 900 692
xdotool type --delay 20 "See you in March, Grüße"
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool mousemove --window "$window" 900 300 click 5 click 5 click 4
xdotool mousemove --window "$window" 413 300 click 5 click 4
sleep 0.3

# Narrow: the drawer from the list's menu button, its entries, then closed again.
resize 1000 720
click 36 36
sleep 0.5
for i in 1 2 3; do click 100 $((197 + 56 * i)); done
xdotool key Escape
sleep 0.5
for y in 100 240 380; do click 200 "$y"; done

# Large, and back.
resize 2400 1300
for y in 100 240 380; do click 900 "$y"; done
resize 1280 720
sleep 1

# The user closes the window; the desk ends on its own.
ASAN_OPTIONS=detect_leaks=0 "$close_window" "$window"
status=""
for _ in $(seq 1 150); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    status=0; wait "$app_pid" || status=$?
    break
  fi
  sleep 0.1
done
app_pid_left=$app_pid
app_pid=""
if [ -z "$status" ]; then
  kill "$app_pid_left" 2>/dev/null || true
  echo "the desk did not end after its window was closed"; cat "$work/app.log"; exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "the desk ended with status $status:"; cat "$work/app.log"; exit 1
fi
if [ -s "$work/app.log" ]; then
  echo "the desk printed on the console:"; cat "$work/app.log"; exit 1
fi
echo "a session through the desk's screens printed nothing and ended cleanly"
