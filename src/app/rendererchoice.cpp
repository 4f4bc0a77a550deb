// SPDX-License-Identifier: MIT
// The choice from the facts, pure and table-tested, and its application; the facts are gathered
// in rendererprobe.cpp.
#include "app/rendererchoice.h"

#include "app/logging.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>

using namespace Qt::StringLiterals;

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
