#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine if needed, builds Harrowlane desk and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh" build
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target harrowlane-desk
exec "$root/build/src/harrowlane-desk"
