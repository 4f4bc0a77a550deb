// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcRender)

// How the desk draws, chosen before its window exists. Where OpenGL would only be a software
// rasteriser (a virtual machine, a remote desktop, a headless X server), Qt Quick's software scene
// graph draws the desk in a fraction of the time and memory; where a GPU driver draws OpenGL,
// nothing changes, and so it is in doubt. A renderer the user set in the environment always wins.
// The check asks the display server and the file system only: creating an OpenGL context to read
// its renderer would cost more than the software scene graph saves.
namespace RendererChoice {

// A render node as the kernel lists it, and the kernel driver behind it.
struct RenderNode
{
    QByteArray name{};   // "renderD128"
    QByteArray driver{}; // "i915", "amdgpu", "nvidia", "virtio_gpu", "vgem", ... (empty: unknown)
    bool usable = false; // this user may open it for drawing
};

// What the machine says, as the probe gathers it. (Every member has an initialiser, so a case
// names only the facts it is about.)
struct Facts
{
    QString platform{}; // the windowing platform: "xcb", "wayland", "offscreen", ...

    // The renderer the user set, which wins, as "NAME=value": Qt Quick's --device= argument,
    // QMLSCENE_DEVICE, QT_QUICK_BACKEND or QSG_RHI_BACKEND. Empty when none is set.
    QString usersSetting{};

    // What the OpenGL driver loader is told: LIBGL_ALWAYS_SOFTWARE, MESA_LOADER_DRIVER_OVERRIDE
    // and GALLIUM_DRIVER (which software rasteriser, or another driver to draw through).
    QByteArray alwaysSoftware{};
    QByteArray loaderOverride{};
    QByteArray galliumDriver{};

    // The extensions among DRI3, DRI2, GLX and NV-GLX that the X server offers; empty when it
    // could not be asked (or the desk is not on X11).
    std::optional<QByteArrayList> x11Extensions{};
    // The X server is reached over the network (a forwarded display), where direct rendering
    // cannot reach its GPU.
    bool x11OverNetwork = false;

    QList<RenderNode> renderNodes{};

    // A GPU reached through a paravirtual device rather than a render node (/dev/dxg).
    bool paravirtualGpu = false;
};

enum class Renderer {
    UsersChoice, // the user's environment decides; the desk sets nothing
    Default,     // Qt Quick's default, OpenGL on Linux, left as it is
    Software,    // Qt Quick's software scene graph
};

struct Choice
{
    Renderer renderer = Renderer::Default;
    QString reason; // why, in a few words, for the log
};

// The choice for `facts`; no side effects.
Choice decide(const Facts &facts);

// The facts of this machine and session. Needs the QGuiApplication; opens no OpenGL.
Facts probe();

// Decides for `facts`, sets the graphics API when the software scene graph is chosen and logs
// the choice with its reason at info level in lcRender. Returns the choice.
Choice apply(const Facts &facts);

// Probes and applies; call after the QGuiApplication exists and before any window.
void apply();

} // namespace RendererChoice
