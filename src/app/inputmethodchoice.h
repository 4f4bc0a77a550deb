// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcInputMethod)

// Which input method the desk's text fields take, chosen before the windowing platform starts.
// On Wayland, Qt hands text input to the compositor's input method wherever the compositor offers
// one; where it offers no seat (a headless or remote desktop compositor before a client connects),
// Qt 6.4 then crashes making the first text field. With no seat there is no keyboard to type with:
// the desk takes Qt's own compose input method, which needs none and serves a seat that appears
// later. An input method the user set always wins.
namespace InputMethodChoice {

// Whether the Wayland compositor that Qt's Wayland platform would connect to offers a seat, asked
// on a connection of the desk's own in one round trip. Unset where no compositor answers (an X11
// session), and where WAYLAND_SOCKET hands the only connection to Qt.
std::optional<bool> compositorOffersSeat();

// Chooses, and logs why at info level in lcInputMethod; call before the QGuiApplication exists.
void apply();

} // namespace InputMethodChoice
