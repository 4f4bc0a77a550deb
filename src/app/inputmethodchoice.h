// SPDX-License-Identifier: MIT
#pragma once

// Which input method the desk's text fields take, chosen before the windowing platform starts.
// On Wayland, Qt hands text input to the compositor's input method wherever the compositor offers
// one; where it offers no seat (a headless or remote desktop compositor before a client connects),
// Qt 6.4 then crashes making the first text field. With no seat there is no keyboard to type with:
// the desk takes Qt's own compose input method, which needs none and serves a seat that appears
// later. An input method the user set always wins. Where the desk is built without Wayland, Qt's
// choice stands.
namespace InputMethodChoice {

// Chooses, and logs why at info level in lcInputMethod; call before the QGuiApplication exists.
void apply();

} // namespace InputMethodChoice
