#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desk's own choice of renderer on the X servers that run here, none with a GPU: Xvfb as it
# is, Xvfb without GLX, Xvfb reached over the network, and Xvfb where the user names OpenGL. The
# software scene graph leaves the process without an OpenGL driver; OpenGL loads Mesa's. Each
# case runs on a server of its own, until the window's first frame is on screen (its icon follows
# that frame). The desk must print nothing.
set -euo pipefail
app=$1
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x11/session.sh"
needs Xvfb xdotool xprop

# check WHAT EXPECTED XVFB-OPTIONS DESK-ENVIRONMENT: runs the desk as WHAT says and fails unless it
# draws with EXPECTED ("software" or "opengl"). "-listen tcp" among the Xvfb options reaches the
# server over the network.
check() {
  local what=$1 expected=$2 options=$3 environment=$4
  (
    echo "$what:"
    begin_session
    # shellcheck disable=SC2086
    start_x_server 1280x720 $options || fail "no X server"
    [[ " $options " == *" -listen tcp "* ]] && export DISPLAY=localhost$DISPLAY
    mkdir -m 700 "$work/runtime"
    # shellcheck disable=SC2086
    env -u QT_QPA_PLATFORM -u QT_QUICK_BACKEND -u QSG_RHI_BACKEND XDG_RUNTIME_DIR="$work/runtime" $environment \
      "$app" >"$work/app.log" 2>&1 & app_pid=$!
    ends_with_session "$app_pid"
    await_window "$app_pid"
    for _ in $(seq 1 300); do
      xprop -id "$window" -notype -len 8 _NET_WM_ICON 2>/dev/null | grep -q 'Icon (16 x 16)' && break
      kill -0 "$app_pid" 2>/dev/null || fail "the desk exited before its first frame"
      sleep 0.1
    done
    xprop -id "$window" -notype -len 8 _NET_WM_ICON 2>/dev/null | grep -q 'Icon (16 x 16)' \
      || fail "the window showed no first frame (no icon) within 30 s"
    drivers=$(opengl_driver_of "$app_pid")
    case "$expected" in
      software) [ -z "$drivers" ] || fail "drawn with OpenGL; the desk loaded $(echo $drivers)" ;;
      opengl) [ -n "$drivers" ] || fail "drawn without OpenGL" ;;
    esac
    [ -s "$work/app.log" ] && fail "the desk printed on the console"
    echo "  drawn with $expected"
  )
}

check "Xvfb: GLX, no direct rendering" software "" ""
check "Xvfb without GLX" software "-extension GLX" ""
check "Xvfb over the network" software "-listen tcp" ""
check "Xvfb, the user's QSG_RHI_BACKEND=opengl" opengl "" "QSG_RHI_BACKEND=opengl"
