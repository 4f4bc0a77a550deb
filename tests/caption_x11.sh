#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the desk on a real X server and reads what the window manager is told: the caption must
# be exactly "Toven R" and the minimum size 1264 x 720.
set -euo pipefail
app=$1
if ! command -v Xvfb >/dev/null || ! command -v xprop >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb, xprop or xdotool missing: skipping"
  exit 77
fi

# Its own X server, ready before the desk starts, and its own folder: it can run beside other
# X tests. The server does not reset when a short-lived client (xdotool) leaves while the desk is
# still connecting.
work=$(mktemp -d)
xvfb="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 & xvfb=$!
exec 3>&-
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
unset QT_QPA_PLATFORM QT_QUICK_BACKEND
cd "$work"
"$app" >app.log 2>&1 & app_pid=$!

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Toven R$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 $app_pid 2>/dev/null || { echo "the desk exited:"; cat app.log; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window captioned exactly 'Toven R'"; xdotool search --name . getwindowname %@ 2>/dev/null || true; exit 1; }

name=$(xprop -id "$window" _NET_WM_NAME | sed 's/^[^=]*= //')
[ "$name" = '"Toven R"' ] || { echo "caption is $name"; exit 1; }
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$hints" | grep -q 'program specified minimum size: 1264 by 720' || { echo "size hints: $hints"; exit 1; }
if [ -s app.log ]; then
  echo "the desk printed on the console:"; cat app.log; exit 1
fi
echo "caption and minimum size as requested"
