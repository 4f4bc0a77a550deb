#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the README's pictures into docs/ from the real desk: on Xvfb (a real X server, the
# default scene graph) when it is installed, offscreen otherwise. BUILD_DIR picks the build folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARROWLANE_BENCH=ON >/dev/null
cmake --build "$build" --target harrowlane-screenshots
runtime=$(mktemp -d); trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime LANG=C.UTF-8 TZ=UTC
unset QT_QUICK_BACKEND QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

if command -v Xvfb >/dev/null; then
  display=:$(( 200 + $$ % 300 ))
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/harrowlane-screenshots" "$root/docs"
else
  QT_QPA_PLATFORM=offscreen "$build/bench/harrowlane-screenshots" "$root/docs"
fi
