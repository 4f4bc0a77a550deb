#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the desk on a real X server and reads what the window manager is told: the caption must
# be exactly "Toven R" and the minimum size 1264 x 720. The caption is watched from before the
# window exists: it reads "Toven R" from the moment the window is first shown, and no other name
# comes first.
set -euo pipefail
app=$1
captions=$2
# A private folder and an X server of its own.
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
needs Xvfb xprop xdotool
begin_session
start_x_server 1920x1080 || fail "no X server"
unset QT_QPA_PLATFORM QT_QUICK_BACKEND
# Every caption the window has for 3 s from when it is first shown.
"$captions" 3 >"$work/captions" 2>&1 & watcher=$!
ends_with_session "$watcher"
shown_on_failure "the caption watcher" "$work/captions"
for _ in $(seq 1 100); do grep -q '^watching$' "$work/captions" && break; sleep 0.1; done
grep -q '^watching$' "$work/captions" || fail "the caption watcher did not start"
"$app" >"$work/app.log" 2>&1 & app_pid=$!
ends_with_session "$app_pid"

await_window "$app_pid"

name=$(xprop -id "$window" _NET_WM_NAME | sed 's/^[^=]*= //')
[ "$name" = '"Toven R"' ] || fail "caption is $name"
# The minimum size is asked for right after the caption; it may arrive a moment later.
for _ in $(seq 1 100); do
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  grep -q 'program specified minimum size: 1264 by 720' <<<"$hints" && break
  sleep 0.1
done
grep -q 'program specified minimum size: 1264 by 720' <<<"$hints" || fail "size hints: $hints"
wait "$watcher" || fail "the caption watcher failed"
shown=$(sed 1d "$work/captions")
[ "$shown" = $'shown\ncaption: "Toven R"' ] || fail "the window from its first show:" "$shown"
[ -s "$work/app.log" ] && fail "the desk printed on the console"
echo "caption and minimum size as requested"
