#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine if needed, builds Harrowlane desk's benchmark and runs it: the desk against an
# empty Material window, offscreen, on an X server of its own (Xvfb) and native on Wayland in weston
# on that server. Options go to bench/run_bench.py (--callgrind adds instruction counts, --runs N,
# --taps N, --no-soak, --no-xvfb; --compare A.csv B.csv prints two earlier runs side by side).
# It builds in the release build's folder (build-release/), as the desk ships; BUILD_DIR picks
# another.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
if [[ " $* " == *" --compare "* ]]; then
  exec python3 "$root/bench/run_bench.py" "$@"
fi
"$root/tools/setup.sh"
if [[ " $* " == *" --callgrind "* ]] && ! command -v valgrind >/dev/null; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends valgrind >/dev/null
fi
(cd "$root" && cmake --preset release -B "$build" -DHARROWLANE_BENCH=ON >/dev/null)
cmake --build "$build" --target bench-app bench-reference

# The X server the tests start, for the X11 runs and the compositor's window; it goes when this
# script ends.
source "$root/tests/x11/session.sh"
begin_session
display=()
if [[ " $* " != *" --no-xvfb "* ]] && command -v Xvfb >/dev/null; then
  start_x_server 1920x1080
  display=(--x-display "$DISPLAY")
fi
python3 "$root/bench/run_bench.py" --build "$build" "${display[@]}" "$@"
