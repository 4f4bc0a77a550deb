// SPDX-License-Identifier: MIT
#pragma once

#include "app/rendererchoice.h"

#include <optional>

namespace RendererChoice {

// What the X server of Qt's own connection answers about drawing OpenGL for its clients: whether
// it is reached over the network, draws OpenGL itself (NV-GLX), hands out a device (DRI3) or names
// a driver (DRI2). Unset where Qt has no X connection or the server could not be asked. Built only
// where Qt has its X11 platform.
std::optional<X11Server> askX11Server();

} // namespace RendererChoice
