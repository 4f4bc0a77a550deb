// SPDX-License-Identifier: MIT
#pragma once

struct wl_display;

// A connection of the desk's own to the Wayland compositor that Qt's Wayland platform would
// connect to, for a question asked before or beside Qt. Null where no compositor answers (an X11
// session), and where WAYLAND_SOCKET hands the only connection to Qt. The caller disconnects it.
wl_display *connectToCompositor();
