// SPDX-License-Identifier: MIT
#include "app/rendererchoice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <memory>

#include <cstdlib>

#if QT_CONFIG(xcb)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <xcb/dri2.h>
#include <xcb/dri3.h>
#include <xcb/xcb.h>
#endif
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

// Silent unless asked for: QT_LOGGING_RULES=harrowlane.render.info=true shows the choice.
Q_LOGGING_CATEGORY(lcRender, "harrowlane.render", QtWarningMsg)

namespace RendererChoice {

namespace {

// The OpenGL driver loader's reading of a yes/no variable: unset or unrecognised is no.
bool loaderSaysYes(const QByteArray &value)
{
    const QByteArray v = value.trimmed().toLower();
    return v == "1" || v == "true" || v == "yes" || v == "y";
}

bool softwareAsked(const Facts &facts)
{
    return loaderSaysYes(facts.alwaysSoftware) || facts.loaderOverride == "swrast" || facts.loaderOverride == "kms_swrast";
}

bool isSoftwareRasteriser(const QByteArray &driver)
{
    return driver == "llvmpipe" || driver == "softpipe" || driver == "swr";
}

// The driver that would draw where no GPU driver is loaded: the software rasteriser named in
// GALLIUM_DRIVER, or llvmpipe, the loader's own pick. Another name there (a driver that draws
// through Vulkan or a host's GPU) may still reach a GPU.
QString rasteriserFor(const Facts &facts)
{
    return QString::fromLatin1(isSoftwareRasteriser(facts.galliumDriver) ? facts.galliumDriver : "llvmpipe"_ba);
}

bool mayDrawOnGpuWithoutDriver(const Facts &facts)
{
    return !facts.galliumDriver.isEmpty() && !isSoftwareRasteriser(facts.galliumDriver);
}

// A device a GPU draws on. vgem shares buffers between devices and draws nothing; an unknown
// driver is given the benefit of the doubt.
bool drawsOnGpu(const RenderNode &node)
{
    return node.usable && node.driver != "vgem";
}

QString named(const RenderNode &node)
{
    return u"%1 (%2)"_s.arg(QString::fromLatin1(node.name),
                            node.driver.isEmpty() ? u"unknown driver"_s : QString::fromLatin1(node.driver));
}

// Where OpenGL would only be the loader's fall-back driver: software, unless that driver may
// itself reach a GPU, or (where software was not asked for) a GPU is reached without a render node.
Choice fallBack(const Facts &facts, Basis why)
{
    if (mayDrawOnGpuWithoutDriver(facts))
        return {Renderer::Default, Basis::GalliumDriver};
    if (facts.paravirtualGpu && why != Basis::SoftwareAsked)
        return {Renderer::Default, Basis::ParavirtualGpu};
    return {Renderer::Software, why};
}

Choice decideOnX11(const Facts &facts)
{
    if (!facts.x11)
        return {Renderer::Default, Basis::XServerSilent};
    const X11Server &server = *facts.x11;
    // The X server hands its GPU to a client as a file, which only a local connection carries.
    if (server.overNetwork)
        return fallBack(facts, Basis::NetworkDisplay);
    if (server.nvidiaGlx)
        return {Renderer::Default, Basis::NvidiaGlx};
    // Direct rendering: the server hands the client its GPU's device (DRI3), or names the
    // OpenGL driver for its screen (DRI2). A server without a GPU driver offers neither, or
    // offers DRI2 with no driver behind it.
    if (server.dri3Device && drawsOnGpu(*server.dri3Device))
        return {Renderer::Default, Basis::Dri3Device};
    if (!server.dri2Driver.isEmpty())
        return {Renderer::Default, Basis::Dri2Driver};
    return fallBack(facts, Basis::NoGpuOnXServer);
}

Choice decideOnWayland(const Facts &facts)
{
    // The compositor shares a GPU with its clients through a render node.
    if (std::any_of(facts.renderNodes.cbegin(), facts.renderNodes.cend(), drawsOnGpu))
        return {Renderer::Default, Basis::UsableRenderNode};
    return fallBack(facts, Basis::NoUsableRenderNode);
}

QString label(Renderer renderer)
{
    switch (renderer) {
    case Renderer::UsersChoice:
        return u"the user's renderer"_s;
    case Renderer::Default:
        return u"Qt Quick's default renderer"_s;
    case Renderer::Software:
        return u"the software scene graph"_s;
    }
    return {};
}

// The fact behind a basis, in words.
QString fact(Basis basis, const Facts &facts)
{
    switch (basis) {
    case Basis::UsersSetting:
        return u"%1 is set"_s.arg(facts.usersSetting);
    case Basis::SoftwareAsked:
        return loaderSaysYes(facts.alwaysSoftware)
                   ? u"LIBGL_ALWAYS_SOFTWARE=%1 is set"_s.arg(QString::fromLocal8Bit(facts.alwaysSoftware))
                   : u"MESA_LOADER_DRIVER_OVERRIDE=%1 is set"_s.arg(QString::fromLatin1(facts.loaderOverride));
    case Basis::GalliumDriver:
        return u"GALLIUM_DRIVER=%1 may draw on a GPU"_s.arg(QString::fromLatin1(facts.galliumDriver));
    case Basis::ParavirtualGpu:
        return u"a GPU is reached through /dev/dxg"_s;
    case Basis::NetworkDisplay:
        return u"the X server is reached over the network"_s;
    case Basis::NvidiaGlx:
        return u"the X server draws OpenGL on its GPU (NV-GLX)"_s;
    case Basis::Dri3Device:
        return u"the X server hands out the device %1 (DRI3)"_s.arg(named(*facts.x11->dri3Device));
    case Basis::Dri2Driver:
        return u"the X server names the OpenGL driver %1 (DRI2)"_s.arg(QString::fromLatin1(facts.x11->dri2Driver));
    case Basis::NoGpuOnXServer: {
        const std::optional<RenderNode> &device = facts.x11->dri3Device;
        return device ? u"the X server hands out only %1 and names no OpenGL driver"_s.arg(named(*device))
                      : u"the X server hands out no GPU and names no OpenGL driver"_s;
    }
    case Basis::XServerSilent:
        return u"the X server could not be asked how it draws OpenGL"_s;
    case Basis::UsableRenderNode: {
        const auto gpu = std::find_if(facts.renderNodes.cbegin(), facts.renderNodes.cend(), drawsOnGpu);
        return u"the render node %1 is usable"_s.arg(named(*gpu));
    }
    case Basis::NoUsableRenderNode: {
        if (facts.renderNodes.isEmpty())
            return u"there is no render node"_s;
        QStringList nodes;
        for (const RenderNode &node : facts.renderNodes)
            nodes.append(named(node) + (node.usable ? u""_s : u" not usable"_s));
        return u"no render node of a GPU is usable: %1"_s.arg(nodes.join(u", "_s));
    }
    case Basis::OtherPlatform:
        return u"the platform '%1' is left as it is"_s.arg(facts.platform);
    }
    return {};
}

#if QT_CONFIG(xcb)
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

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

// The device an open file is, and its kernel driver, from sysfs.
RenderNode deviceOf(int fd)
{
    RenderNode device{.usable = true};
    struct stat status{};
    if (fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode))
        return device;
    const QString sysfs = u"/sys/dev/char/%1:%2"_s.arg(major(status.st_rdev)).arg(minor(status.st_rdev));
    device.name = QFileInfo(QFile::symLinkTarget(sysfs)).fileName().toLatin1();
    device.driver = QFileInfo(QFile::symLinkTarget(sysfs + u"/device/driver"_s)).fileName().toLatin1();
    return device;
}

// On Qt's own connection: one round trip for the extensions, one more for what DRI3 and DRI2
// answer, asked together. Every error comes back here rather than to Qt's event handler.
std::optional<X11Server> askX11Server(xcb_connection_t *connection)
{
    X11Server server;
    server.overNetwork = overNetwork(connection);
    if (server.overNetwork)
        return server;

    xcb_prefetch_extension_data(connection, &xcb_dri3_id);
    xcb_prefetch_extension_data(connection, &xcb_dri2_id);
    constexpr char nvidia[] = "NV-GLX";
    const xcb_query_extension_cookie_t nvidiaCookie = xcb_query_extension(connection, sizeof nvidia - 1, nvidia);
    const xcb_query_extension_reply_t *dri3 = xcb_get_extension_data(connection, &xcb_dri3_id);
    const xcb_query_extension_reply_t *dri2 = xcb_get_extension_data(connection, &xcb_dri2_id);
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
        if (!connected)
            return std::nullopt;
        server.dri2Driver = QByteArray(xcb_dri2_connect_driver_name(connected.get()),
                                       xcb_dri2_connect_driver_name_length(connected.get()));
    }
    return server;
}
#endif

// Where the user names a renderer, in the order Qt Quick reads them; an empty value names none.
QString usersSetting()
{
    for (const QString &argument : QCoreApplication::arguments()) {
        if (argument.startsWith(u"--device=") && argument.size() > 9)
            return argument;
    }
    for (const char *name : {"QMLSCENE_DEVICE", "QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return u"%1=%2"_s.arg(QLatin1StringView(name), value);
    }
    return {};
}

// The render nodes, their kernel drivers from sysfs, and whether this user may open them. None
// is opened: opening a node wakes a GPU that sleeps to save power (the second GPU of a laptop).
QList<RenderNode> renderNodes()
{
    QList<RenderNode> nodes;
#ifdef Q_OS_UNIX
    const QDir devices(u"/dev/dri"_s, u"renderD*"_s, QDir::Name, QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : devices.entryList()) {
        RenderNode node;
        node.name = name.toLatin1();
        const QString driver = QFile::symLinkTarget(u"/sys/class/drm/%1/device/driver"_s.arg(name));
        node.driver = QFileInfo(driver).fileName().toLatin1();
        node.usable = ::access(QFile::encodeName(devices.filePath(name)).constData(), R_OK | W_OK) == 0;
        nodes.append(node);
    }
#endif
    return nodes;
}

Choice applyAndLog(const Facts &facts, const QString &cost)
{
    const Choice choice = decide(facts);
    if (choice.renderer == Renderer::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    qCInfo(lcRender, "%s%s", qUtf8Printable(describe(choice, facts)), qUtf8Printable(cost));
    return choice;
}

} // namespace

Choice decide(const Facts &facts)
{
    if (!facts.usersSetting.isEmpty())
        return {Renderer::UsersChoice, Basis::UsersSetting};
    // The driver loader told to draw in software does so whatever the display offers.
    if (softwareAsked(facts))
        return fallBack(facts, Basis::SoftwareAsked);
    if (facts.platform == u"xcb")
        return decideOnX11(facts);
    if (facts.platform.startsWith(u"wayland"))
        return decideOnWayland(facts);
    return {Renderer::Default, Basis::OtherPlatform};
}

QString describe(const Choice &choice, const Facts &facts)
{
    QString why = fact(choice.basis, facts);
    if (choice.renderer == Renderer::Software)
        why = u"%1, so OpenGL would be the software rasteriser %2"_s.arg(why, rasteriserFor(facts));
    return u"%1: %2"_s.arg(label(choice.renderer), why);
}

Facts probe()
{
    Facts facts;
    facts.platform = QGuiApplication::platformName();
    facts.usersSetting = usersSetting();
    // The user's renderer wins; nothing else need be asked.
    if (!facts.usersSetting.isEmpty())
        return facts;
    facts.alwaysSoftware = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    facts.loaderOverride = qgetenv("MESA_LOADER_DRIVER_OVERRIDE");
    facts.galliumDriver = qgetenv("GALLIUM_DRIVER");
#if QT_CONFIG(xcb)
    if (xcb_connection_t *connection = facts.platform == u"xcb" ? x11Connection() : nullptr)
        facts.x11 = askX11Server(connection);
#endif
    facts.renderNodes = renderNodes();
#ifdef Q_OS_UNIX
    facts.paravirtualGpu = ::access("/dev/dxg", F_OK) == 0;
#endif
    return facts;
}

Choice apply(const Facts &facts)
{
    return applyAndLog(facts, QString());
}

void apply()
{
    QElapsedTimer timer;
    timer.start();
    const Facts facts = probe();
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    applyAndLog(facts, u" (checked in %1 ms)"_s.arg(milliseconds, 0, 'f', 2));
}

} // namespace RendererChoice
