// SPDX-License-Identifier: MIT
#include "app/waylandseat.h"

#include "app/waylandconnection.h"

#include <cstring>

#include <wayland-client.h>

namespace InputMethodChoice {

// Listens to the registry of a short-lived connection for one round trip and closes it before
// returning.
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
    // The compositor announces its globals before it answers the round trip, so seat has its final
    // value here.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // A connection that failed midway gives no answer, since false would say that the compositor
    // has no seat.
    if (!answered)
        return std::nullopt;
    return seat;
}

} // namespace InputMethodChoice
