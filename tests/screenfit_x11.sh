#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the screen-fit test on its own X server with a window manager: a 1920 x 1080 screen at a
# scale factor of 1.5, so the desk's logical screen is 1280 x 720 and its frame must fit as well.
# Everything it makes lives in a private folder, so it can run beside other X tests.
set -euo pipefail
test=$1
# A private folder and an X server of its own.
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
needs Xvfb openbox xprop
begin_session
mkdir -m 700 "$work/runtime" "$work/home"
start_x_server 1920x1080 || fail "no X server"
export HOME=$work/home XDG_CONFIG_HOME=$work/home XDG_RUNTIME_DIR=$work/runtime

# The window manager is ready once it names itself on the root window.
openbox >"$work/wm.log" 2>&1 & wm=$!
ends_with_session "$wm"
shown_on_failure "the window manager printed" "$work/wm.log"
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || fail "the window manager exited"
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "the window manager did not start"

cd "$work"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1.5 "$test"
