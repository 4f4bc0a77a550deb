#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine if needed, builds Harrowlane desk with its tests and runs the whole suite:
# first as the desk ships, then built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Independent tests run side by side; each X or Wayland session has a display of its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
cores=$(nproc)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build"
# QML the tools cannot read is QML that is not compiled ahead of time: any qmllint warning fails.
cmake --build "$root/build" --target all_qmllint
# The release tests wait on timers and X servers as much as they compute: a few more than cores.
ctest --test-dir "$root/build" --output-on-failure --timeout 300 --parallel $((cores + 2)) "$@"

cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan
# Under the sanitizers the tests compute: one per core, the longest first.
ctest --preset asan --parallel "$cores" "$@"
