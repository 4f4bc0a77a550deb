// SPDX-License-Identifier: MIT
#include "app/x11server.h"

#include "app/rendernodes.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>
#include <xcb/dri2.h>
#include <xcb/dri3.h>
#include <xcb/xcb.h>

namespace RendererChoice {

namespace {

// Questions the X server in stages and stops once an early answer makes the rest needless.
// askX11Server() hands Qt's connection to ask(), which fills one X11Server: a socket that is not a
// Unix one, or a server with NV-GLX, ends the questions there and leaves the later fields as they
// were initialised. The socket check sends nothing to the server, and a failed lookup counts as
// local. An empty optional means the questions failed, unlike a filled result that has no device
// or driver.
bool overNetwork(xcb_connection_t *connection)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr *>(&address), &length) == 0
           && address.ss_family != AF_UNIX;
}

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// On Qt's own connection: one round trip for the extensions, one more for what DRI3 and DRI2
// answer, asked together. Every error comes back here rather than to Qt's event handler.
std::optional<X11Server> ask(xcb_connection_t *connection)
{
    X11Server server;
    server.overNetwork = overNetwork(connection);
    if (server.overNetwork)
        return server;

    // Prefetching only sends the queries, so these two and the NV-GLX one below are all under way
    // before the first wait.
    xcb_prefetch_extension_data(connection, &xcb_dri3_id);
    xcb_prefetch_extension_data(connection, &xcb_dri2_id);
    constexpr char nvidia[] = "NV-GLX";
    // The length leaves out the terminating zero: the array holds 7 bytes, the name 6.
    const xcb_query_extension_cookie_t nvidiaCookie = xcb_query_extension(connection, sizeof nvidia - 1, nvidia);
    const xcb_query_extension_reply_t *dri3 = xcb_get_extension_data(connection, &xcb_dri3_id);
    const xcb_query_extension_reply_t *dri2 = xcb_get_extension_data(connection, &xcb_dri2_id);
    // This reply is owned here and freed by Reply; the two above belong to the connection's cache
    // and must not be freed.
    const Reply<xcb_query_extension_reply_t> nvidiaGlx(xcb_query_extension_reply(connection, nvidiaCookie, nullptr));
    if (!dri3 || !dri2 || !nvidiaGlx)
        return std::nullopt;
    server.nvidiaGlx = nvidiaGlx->present;
    if (server.nvidiaGlx)
        return server;

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_dri3_open_cookie_t openCookie{};
    xcb_dri2_connect_cookie_t connectCookie{};
    if (dri3->present)
        openCookie = xcb_dri3_open(connection, root, XCB_NONE);
    if (dri2->present)
        connectCookie = xcb_dri2_connect(connection, root, XCB_DRI2_DRIVER_TYPE_DRI);
    if (dri3->present) {
        xcb_generic_error_t *error = nullptr;
        // A server that has no device to hand out answers with an error.
        if (const Reply<xcb_dri3_open_reply_t> opened{xcb_dri3_open_reply(connection, openCookie, &error)}) {
            // The descriptor arrives with the reply but is not released with it, so it is closed
            // once deviceOf() has looked at it.
            const int fd = xcb_dri3_open_reply_fds(connection, opened.get())[0];
            server.dri3Device = deviceOf(fd);
            ::close(fd);
        }
        std::free(error);
    }
    if (dri2->present) {
        xcb_generic_error_t *error = nullptr;
        const Reply<xcb_dri2_connect_reply_t> connected{xcb_dri2_connect_reply(connection, connectCookie, &error)};
        std::free(error);
        // A refused DRI2 connect voids the whole answer, even a device already found, while a DRI3
        // error merely leaves the device unset.
        if (!connected)
            return std::nullopt;
        // The name in the reply has no terminating zero, so its length must be passed.
        server.dri2Driver = QByteArray(xcb_dri2_connect_driver_name(connected.get()),
                                       xcb_dri2_connect_driver_name_length(connected.get()));
    }
    return server;
}

} // namespace

std::optional<X11Server> askX11Server()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    return ask(x11->connection());
}

} // namespace RendererChoice
