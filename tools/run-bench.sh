#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine if needed, builds Harrowlane desk's benchmark and runs it: the desk against an
# empty Material window, offscreen and on Xvfb. Options go to bench/run_bench.py (--callgrind adds
# instruction counts, --runs N, --taps N, --no-soak, --no-xvfb). BUILD_DIR picks the build folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/setup.sh"
if [[ " $* " == *" --callgrind "* ]] && ! command -v valgrind >/dev/null; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends valgrind >/dev/null
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARROWLANE_BENCH=ON >/dev/null
cmake --build "$build" --target bench-app bench-reference
exec python3 "$root/bench/run_bench.py" --build "$build" "$@"
