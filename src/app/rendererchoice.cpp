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
#include <array>

#include <cstdlib>

#if QT_CONFIG(xcb)
#include <sys/socket.h>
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

// The X server extensions that say how OpenGL would be drawn on its display.
constexpr std::array<const char *, 4> x11ExtensionsAsked{"DRI3", "DRI2", "GLX", "NV-GLX"};

// The OpenGL driver loader's reading of a yes/no variable: unset or unrecognised is no.
bool loaderSaysYes(const QByteArray &value)
{
    const QByteArray v = value.trimmed().toLower();
    return v == "1" || v == "true" || v == "yes" || v == "y";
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

QString describe(const RenderNode &node)
{
    return u"%1 (%2)"_s.arg(QString::fromLatin1(node.name),
                            node.driver.isEmpty() ? u"unknown driver"_s : QString::fromLatin1(node.driver));
}

Choice software(const Facts &facts, const QString &why)
{
    return {Renderer::Software, u"%1, so OpenGL would be the software rasteriser %2"_s.arg(why, rasteriserFor(facts))};
}

// Where OpenGL would only be the loader's fall-back driver: software, unless that driver may
// itself reach a GPU, or (where software was not asked for) a GPU is reached without a render node.
Choice fallBack(const Facts &facts, const QString &why, bool softwareAsked = false)
{
    if (mayDrawOnGpuWithoutDriver(facts))
        return {Renderer::Default, u"%1, but GALLIUM_DRIVER=%2 may draw on a GPU"_s.arg(why, QString::fromLatin1(facts.galliumDriver))};
    if (facts.paravirtualGpu && !softwareAsked)
        return {Renderer::Default, u"%1, but a GPU is reached through /dev/dxg"_s.arg(why)};
    return software(facts, why);
}

Choice decideOnX11(const Facts &facts)
{
    if (!facts.x11Extensions)
        return {Renderer::Default, u"the X server could not be asked how it draws OpenGL"_s};
    // The X server hands its GPU to a client as a file, which only a local connection carries.
    if (facts.x11OverNetwork)
        return fallBack(facts, u"the X server is reached over the network"_s);
    const QByteArrayList &offered = *facts.x11Extensions;
    // NVIDIA's own X driver draws OpenGL on the GPU without DRI.
    if (offered.contains("NV-GLX"))
        return {Renderer::Default, u"the X server draws OpenGL on its GPU (NV-GLX)"_s};
    // Direct rendering: the X server hands the client its GPU. A server without a GPU driver
    // (Xvfb, most VNC and remote desktop servers) offers neither.
    for (const char *dri : {"DRI3", "DRI2"}) {
        if (offered.contains(dri))
            return {Renderer::Default, u"the X server offers %1, so OpenGL is drawn on a GPU"_s.arg(QLatin1StringView(dri))};
    }
    if (!offered.contains("GLX"))
        return fallBack(facts, u"the X server offers no OpenGL (neither GLX nor DRI)"_s);
    return fallBack(facts, u"the X server offers neither DRI3 nor DRI2"_s);
}

Choice decideOnWayland(const Facts &facts)
{
    // The compositor shares a GPU with its clients through a render node; vgem is a render node
    // that draws nothing.
    const auto gpu = std::find_if(facts.renderNodes.cbegin(), facts.renderNodes.cend(),
                                  [](const RenderNode &node) { return node.usable && node.driver != "vgem"; });
    if (gpu != facts.renderNodes.cend())
        return {Renderer::Default, u"the render node %1 is usable, so OpenGL is drawn on a GPU"_s.arg(describe(*gpu))};
    if (facts.renderNodes.isEmpty())
        return fallBack(facts, u"there is no render node"_s);
    QStringList nodes;
    for (const RenderNode &node : facts.renderNodes)
        nodes.append(describe(node) + (node.usable ? u""_s : u" not usable"_s));
    return fallBack(facts, u"no render node of a GPU is usable: %1"_s.arg(nodes.join(u", "_s)));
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

#if QT_CONFIG(xcb)
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// One round trip for every extension asked, on Qt's own connection to the X server.
std::optional<QByteArrayList> x11Extensions(xcb_connection_t *connection)
{
    std::array<xcb_query_extension_cookie_t, x11ExtensionsAsked.size()> cookies{};
    for (size_t i = 0; i < x11ExtensionsAsked.size(); ++i)
        cookies[i] = xcb_query_extension(connection, uint16_t(qstrlen(x11ExtensionsAsked[i])), x11ExtensionsAsked[i]);
    QByteArrayList offered;
    bool answered = true;
    for (size_t i = 0; i < x11ExtensionsAsked.size(); ++i) {
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookies[i], nullptr);
        answered = answered && reply;
        if (reply && reply->present)
            offered.append(x11ExtensionsAsked[i]);
        std::free(reply);
    }
    if (!answered)
        return std::nullopt;
    return offered;
}

bool overNetwork(xcb_connection_t *connection)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr *>(&address), &length) == 0
           && address.ss_family != AF_UNIX;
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
    qCInfo(lcRender, "%s: %s%s", qUtf8Printable(label(choice.renderer)), qUtf8Printable(choice.reason), qUtf8Printable(cost));
    return choice;
}

} // namespace

Choice decide(const Facts &facts)
{
    if (!facts.usersSetting.isEmpty())
        return {Renderer::UsersChoice, u"%1 is set"_s.arg(facts.usersSetting)};

    // The driver loader told to draw in software does so whatever the display offers.
    if (loaderSaysYes(facts.alwaysSoftware))
        return fallBack(facts, u"LIBGL_ALWAYS_SOFTWARE=%1 is set"_s.arg(QString::fromLocal8Bit(facts.alwaysSoftware)), true);
    if (facts.loaderOverride == "swrast" || facts.loaderOverride == "kms_swrast")
        return fallBack(facts, u"MESA_LOADER_DRIVER_OVERRIDE=%1 is set"_s.arg(QString::fromLatin1(facts.loaderOverride)), true);

    if (facts.platform == u"xcb")
        return decideOnX11(facts);
    if (facts.platform.startsWith(u"wayland"))
        return decideOnWayland(facts);
    return {Renderer::Default, u"the platform '%1' is left as it is"_s.arg(facts.platform)};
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
    if (xcb_connection_t *connection = facts.platform == u"xcb" ? x11Connection() : nullptr) {
        facts.x11Extensions = x11Extensions(connection);
        facts.x11OverNetwork = overNetwork(connection);
    }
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
