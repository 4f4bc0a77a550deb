#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine if needed, builds Harrowlane desk and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh" build
# The release build as it ships, in a folder of its own (CMakePresets.json).
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target harrowlane-desk
exec "$root/build-release/src/harrowlane-desk"
