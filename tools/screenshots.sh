#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the README's pictures into docs/ from the real desk: on Xvfb (a real X server, drawn
# as the desk chooses there) when it is installed, offscreen otherwise. It builds in the release
# build's folder (build-release/); BUILD_DIR picks another.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
"$root/tools/setup.sh"
(cd "$root" && cmake --preset release -B "$build" -DHARROWLANE_BENCH=ON >/dev/null)
cmake --build "$build" --target harrowlane-screenshots
# A private runtime folder, and on Xvfb an X server of its own on a display it picks itself.
source "$root/tests/x11/session.sh"
begin_session
export XDG_RUNTIME_DIR=$work LANG=C.UTF-8 TZ=UTC
unset QT_QUICK_BACKEND QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

if command -v Xvfb >/dev/null; then
  start_x_server 1920x1080
  QT_QPA_PLATFORM=xcb "$build/bench/harrowlane-screenshots" "$root/docs"
else
  QT_QPA_PLATFORM=offscreen "$build/bench/harrowlane-screenshots" "$root/docs"
fi
