// SPDX-License-Identifier: MIT
#include "app/waylandconnection.h"

#include <QByteArray>
#include <QtGlobal>

#include <wayland-client.h>

wl_display *connectToCompositor()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return nullptr;
    // libwayland looks for a named display in the runtime folder, and complains on the console
    // where there is none.
    if (!qgetenv("WAYLAND_DISPLAY").startsWith('/') && !qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return nullptr;
    return wl_display_connect(nullptr);
}
