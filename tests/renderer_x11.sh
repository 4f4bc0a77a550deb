#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test on an X server of its own, where Qt Quick can draw with OpenGL (Mesa's software
# OpenGL, as on a machine without a GPU) as well as with its software renderer: the renderer is
# chosen by the test's environment, or by the test itself for the processes it starts.
set -euo pipefail
test=$1
shift
# A private folder and an X server of its own.
source "$(dirname "${BASH_SOURCE[0]}")/x11/session.sh"
needs Xvfb
begin_session
mkdir -m 700 "$work/runtime"
start_x_server 1920x1080 || fail "no X server"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime

cd "$work"
"$test" "$@"
