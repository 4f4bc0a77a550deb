// SPDX-License-Identifier: MIT
#include "app/inputmethodchoice.h"

#include "app/waylandconnection.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <cstring>

#include <wayland-client.h>

// Silent unless asked for: QT_LOGGING_RULES=harrowlane.inputmethod.info=true shows the choice.
Q_LOGGING_CATEGORY(lcInputMethod, "harrowlane.inputmethod", QtWarningMsg)

namespace InputMethodChoice {

// Asks the Wayland compositor, over a short-lived connection, whether it advertises a seat, and
// selects the compose input method only on a definite no. An empty optional means that the
// question got no answer.
std::optional<bool> compositorOffersSeat()
{
    wl_display *display = connectToCompositor();
    if (!display)
        return std::nullopt;
    bool seat = false;
    static constexpr wl_registry_listener listener{
        .global = [](void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
            if (std::strcmp(interface, wl_seat_interface.name) == 0)
                *static_cast<bool *>(data) = true;
        },
        .global_remove = [](void *, wl_registry *, uint32_t) {},
    };
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &seat);
    // The compositor announces its existing globals before it answers the roundtrip, so seat is
    // settled here; a negative result means the connection failed.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        return std::nullopt;
    return seat;
}

void apply()
{
    // The platform the user names, where it is not Wayland, takes no input method from a
    // compositor.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A variable set to an empty value still counts as set. With the platform unset or
    // "wayland-egl" the compositor is asked; with "xcb" it is not.
    if (qEnvironmentVariableIsSet("QT_IM_MODULE") || (!platform.isEmpty() && !platform.startsWith("wayland")))
        return;
    QElapsedTimer timer;
    timer.start();
    const std::optional<bool> seat = compositorOffersSeat();
    // Holds only for an optional that contains false; without an answer the environment stays as
    // it is.
    if (seat == false) {
        qputenv("QT_IM_MODULE", "compose");
        qCInfo(lcInputMethod, "Qt's compose input method: the Wayland compositor offers no seat (asked in %.2f ms)",
               double(timer.nsecsElapsed()) / 1e6);
    }
}

} // namespace InputMethodChoice
