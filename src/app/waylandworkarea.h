// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

#include <optional>

// The room a Wayland compositor gives a window, which Wayland tells no client outright: a desktop
// shell keeps part of the screen for its panels, and a window taller than what is left is cut.
// The compositor is asked, on a connection of the desk's own, what size it would give a maximised
// window: a window that is never shown asks to be maximised and is configured, as any window is
// before its first picture, with that size, panels left out. It is then let go unseen.
namespace WaylandWorkArea {

// The size the compositor offers a maximised window, decorations included, in logical pixels.
// Unset where no Wayland compositor answers, where it has no desktop shell (xdg-shell), where
// WAYLAND_SOCKET hands the only connection to Qt, and where it leaves the size to the window.
std::optional<QSize> maximisedSize();

} // namespace WaylandWorkArea
