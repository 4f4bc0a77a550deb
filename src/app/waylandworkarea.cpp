// SPDX-License-Identifier: MIT
#include "app/waylandworkarea.h"

#include "app/waylandconnection.h"

#include <cstring>

#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

namespace WaylandWorkArea {

namespace {

// What the compositor has said so far.
struct Answers
{
    wl_compositor *compositor = nullptr;
    xdg_wm_base *shell = nullptr;
    QSize size;
    bool configured = false;
};

constexpr wl_registry_listener registryListener{
    .global =
        [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t) {
            auto *answers = static_cast<Answers *>(data);
            if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !answers->compositor)
                answers->compositor = static_cast<wl_compositor *>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
            else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && !answers->shell)
                answers->shell = static_cast<xdg_wm_base *>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
        },
    .global_remove = [](void *, wl_registry *, uint32_t) {},
};

// A shell that asks whether the desk is alive is answered, or it may take the desk for hung.
constexpr xdg_wm_base_listener shellListener{
    .ping = [](void *, xdg_wm_base *shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); },
};

constexpr xdg_surface_listener surfaceListener{
    .configure = [](void *data, xdg_surface *, uint32_t) { static_cast<Answers *>(data)->configured = true; },
};

// The events of later versions of the protocol, which the desk does not bind, are left empty:
// how many there are depends on the protocol's version here.
const xdg_toplevel_listener toplevelListener = [] {
    xdg_toplevel_listener listener{};
    listener.configure = [](void *data, xdg_toplevel *, int32_t width, int32_t height, wl_array *) {
        static_cast<Answers *>(data)->size = QSize(width, height);
    };
    listener.close = [](void *, xdg_toplevel *) {};
    return listener;
}();

} // namespace

std::optional<QSize> maximisedSize()
{
    wl_display *display = connectToCompositor();
    if (!display)
        return std::nullopt;

    Answers answers;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &answers);
    bool answering = wl_display_roundtrip(display) >= 0;
    if (answering && answers.compositor && answers.shell) {
        xdg_wm_base_add_listener(answers.shell, &shellListener, nullptr);
        wl_surface *surface = wl_compositor_create_surface(answers.compositor);
        xdg_surface *shellSurface = xdg_wm_base_get_xdg_surface(answers.shell, surface);
        xdg_surface_add_listener(shellSurface, &surfaceListener, &answers);
        xdg_toplevel *toplevel = xdg_surface_get_toplevel(shellSurface);
        xdg_toplevel_add_listener(toplevel, &toplevelListener, &answers);
        xdg_toplevel_set_maximized(toplevel);
        // The first commit, without a picture, asks for the window's first configuration.
        wl_surface_commit(surface);
        // It comes before the answer to the next round trip; a few more allow for a shell that
        // first configures the window as it is and then as maximised.
        for (int trip = 0; answering && trip < 3 && (!answers.configured || answers.size.isEmpty()); ++trip)
            answering = wl_display_roundtrip(display) >= 0;
        xdg_toplevel_destroy(toplevel);
        xdg_surface_destroy(shellSurface);
        wl_surface_destroy(surface);
    }
    if (answers.shell)
        xdg_wm_base_destroy(answers.shell);
    if (answers.compositor)
        wl_compositor_destroy(answers.compositor);
    wl_registry_destroy(registry);
    // Sent before the connection closes, so the compositor lets the window go in order.
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    if (!answering || !answers.configured || answers.size.isEmpty())
        return std::nullopt;
    return answers.size;
}

} // namespace WaylandWorkArea
