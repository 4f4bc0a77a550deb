// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// How the desk draws, chosen before its window exists. Where OpenGL would only be a software
// rasteriser (a virtual machine, a remote desktop, a headless X server), Qt Quick's software scene
// graph draws the desk in a fraction of the time and memory; where a GPU driver draws OpenGL,
// nothing changes, and so it is in doubt. A renderer the user set in the environment always wins.
// The check asks the display server what it can draw with, and the file system: creating an
// OpenGL context to read its renderer would cost more than the software scene graph saves.
namespace RendererChoice {

// A device the kernel draws with: a render node, or the device an X server hands its clients.
struct RenderNode
{
    QByteArray name{};   // "renderD128"
    QByteArray driver{}; // "i915", "amdgpu", "nvidia", "virtio_gpu", "vgem", ... (empty: unknown)
    bool usable = false; // this user may open it for drawing
};

// What an X server answered about drawing OpenGL for its clients. (Every member has an
// initialiser, so a case names only the facts it is about.)
struct X11Server
{
    // Reached over the network (a forwarded display), where direct rendering cannot reach its GPU.
    bool overNetwork = false;
    // NVIDIA's own X driver, which draws OpenGL on its GPU without handing it out (NV-GLX).
    bool nvidiaGlx = false;
    // The device the server hands a client to draw on through DRI3; unset where it offers no
    // DRI3 or hands no device.
    std::optional<RenderNode> dri3Device{};
    // The OpenGL driver the server names for its screen through DRI2; empty where it offers no
    // DRI2 or its screen has no driver (Xorg offers DRI2 even then).
    QByteArray dri2Driver{};
};

// What the machine says, as the probe gathers it.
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

    // The X server's answers; unset when the desk is not on X11 or the server could not be asked.
    std::optional<X11Server> x11{};

    QList<RenderNode> renderNodes{};

    // A GPU reached through a paravirtual device rather than a render node (/dev/dxg).
    bool paravirtualGpu = false;
};

enum class Renderer {
    UsersChoice, // the user's environment decides; the desk sets nothing
    Default,     // Qt Quick's default, OpenGL on Linux, left as it is
    Software,    // Qt Quick's software scene graph
};

// The fact that decided.
enum class Basis {
    UsersSetting,     // the user named a renderer
    SoftwareAsked,    // the OpenGL driver loader is told to draw in software
    GalliumDriver,    // GALLIUM_DRIVER names a driver that may draw on a GPU
    ParavirtualGpu,   // a GPU is reached through /dev/dxg
    NetworkDisplay,   // the X server is reached over the network
    NvidiaGlx,        // the X server draws OpenGL on its GPU itself
    Dri3Device,       // the X server hands out a GPU's device
    Dri2Driver,       // the X server names a GPU's OpenGL driver
    NoGpuOnXServer,   // the X server hands out no GPU's device and names no driver
    XServerSilent,    // the X server could not be asked
    UsableRenderNode, // a render node of a GPU this user may open
    NoUsableRenderNode,
    OtherPlatform,    // a platform the desk leaves as it is
};

struct Choice
{
    Renderer renderer = Renderer::Default;
    Basis basis = Basis::OtherPlatform;
};

// The choice for `facts`; no side effects.
Choice decide(const Facts &facts);

// Why, in a few words, for the log.
QString describe(const Choice &choice, const Facts &facts);

// The facts of this machine and session. Needs the QGuiApplication; opens no OpenGL.
Facts probe();

// Decides for `facts`, sets the graphics API when the software scene graph is chosen and logs
// the choice with its reason at info level in lcRender. Returns the choice.
Choice apply(const Facts &facts);

// Probes and applies; call after the QGuiApplication exists and before any window.
void apply();

} // namespace RendererChoice
