// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace InputMethodChoice {

// Whether the Wayland compositor that Qt's Wayland platform would connect to offers a seat, asked
// on a connection of the desk's own in one round trip. Unset where no compositor answers (an X11
// session), and where WAYLAND_SOCKET hands the only connection to Qt. Built only with Wayland.
std::optional<bool> compositorOffersSeat();

} // namespace InputMethodChoice
