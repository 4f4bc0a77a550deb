#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the desk on a real X server and reads what the window manager is told: the caption must
# be exactly "Toven R" and the minimum size 1264 x 720. The caption is watched from before the
# window exists: it reads "Toven R" from the moment the window is first shown, and no other name
# comes first.
set -euo pipefail
app=$1
captions=$2
if ! command -v Xvfb >/dev/null || ! command -v xprop >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb, xprop or xdotool missing: skipping"
  exit 77
fi

# A private folder and an X server of its own.
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
begin_session
start_x_server 1920x1080 || exit 1
unset QT_QPA_PLATFORM QT_QUICK_BACKEND
# Every caption the window has for 3 s from when it is first shown.
"$captions" 3 >"$work/captions" 2>&1 & watcher=$!
ends_with_session "$watcher"
for _ in $(seq 1 100); do grep -q '^watching$' "$work/captions" && break; sleep 0.1; done
grep -q '^watching$' "$work/captions" || { echo "the caption watcher did not start:"; cat "$work/captions"; exit 1; }
"$app" >"$work/app.log" 2>&1 & app_pid=$!
ends_with_session "$app_pid"

status=0
window=$(desk_window "$app_pid") || status=$?
[ "$status" -ne 1 ] || { echo "the desk exited:"; cat "$work/app.log"; exit 1; }
[ "$status" -eq 0 ] || { echo "no window captioned exactly 'Toven R'"; xdotool search --name . getwindowname %@ 2>/dev/null || true; exit 1; }

name=$(xprop -id "$window" _NET_WM_NAME | sed 's/^[^=]*= //')
[ "$name" = '"Toven R"' ] || { echo "caption is $name"; exit 1; }
# The minimum size is asked for right after the caption; it may arrive a moment later.
for _ in $(seq 1 100); do
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  grep -q 'program specified minimum size: 1264 by 720' <<<"$hints" && break
  sleep 0.1
done
grep -q 'program specified minimum size: 1264 by 720' <<<"$hints" || { echo "size hints: $hints"; exit 1; }
wait "$watcher" || { echo "the caption watcher failed:"; cat "$work/captions"; exit 1; }
shown=$(sed 1d "$work/captions")
[ "$shown" = $'shown\ncaption: "Toven R"' ] || { echo "the window from its first show:"; echo "$shown"; exit 1; }
if [ -s "$work/app.log" ]; then
  echo "the desk printed on the console:"; cat "$work/app.log"; exit 1
fi
echo "caption and minimum size as requested"
