// SPDX-License-Identifier: MIT
#include "app/rendererchoice.h"
#include "expectedmessages.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;
using RendererChoice::Facts;
using RendererChoice::RenderNode;
using RendererChoice::Renderer;

Q_DECLARE_METATYPE(RendererChoice::Facts)

namespace RendererChoice {
char *toString(Renderer renderer)
{
    switch (renderer) {
    case Renderer::UsersChoice:
        return qstrdup("UsersChoice");
    case Renderer::Default:
        return qstrdup("Default");
    case Renderer::Software:
        return qstrdup("Software");
    }
    return qstrdup("?");
}
} // namespace RendererChoice

namespace {

// What X servers offer, as they answer the desk.
const QByteArrayList xorgWithGlamor{"DRI3", "DRI2", "GLX"}; // Xorg's own driver on a GPU, Xwayland on a GPU
const QByteArrayList xorgDri2Only{"DRI2", "GLX"};           // an older GPU driver, or DRI3 turned off
const QByteArrayList xorgNvidia{"GLX", "NV-GLX"};           // NVIDIA's own driver
const QByteArrayList xvfb{"GLX"};                           // Xvfb, Xvnc, remote desktop servers
const QByteArrayList noOpenGL{};                            // an X server built without GLX

// Render nodes with the kernel driver behind them.
const RenderNode intel{"renderD128", "i915", true};
const RenderNode amd{"renderD128", "amdgpu", true};
const RenderNode nvidia{"renderD128", "nvidia", true};
const RenderNode virtioGpu{"renderD128", "virtio_gpu", true};
const RenderNode vmware{"renderD128", "vmwgfx", true};
const RenderNode vgem{"renderD128", "vgem", true};
const RenderNode amdSecond{"renderD129", "amdgpu", true};
const RenderNode intelLocked{"renderD128", "i915", false};

const QString x11 = u"xcb"_s;
const QString wayland = u"wayland"_s;

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace

// How the desk picks its renderer: the software scene graph where OpenGL would only be a software
// rasteriser, Qt Quick's default where a GPU driver draws it or where in doubt, and the user's
// renderer whenever one is set. The choice is logged with its reason, silently by default.
class TestRendererChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        // Nothing has drawn in this process yet, so the scene graph backend can still be chosen
        // again; each case starts from none.
        QQuickWindow::setSceneGraphBackend(QString());
    }
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void choice_data()
    {
        QTest::addColumn<Facts>("facts");
        QTest::addColumn<Renderer>("renderer");
        QTest::addColumn<QString>("reason");

        // A GPU driver draws OpenGL: nothing changes.
        QTest::addRow("Intel GPU on Xorg (DRI3)") << Facts{.platform = x11, .x11Extensions = xorgWithGlamor, .renderNodes = {intel}}
                                                  << Renderer::Default << u"the X server offers DRI3, so OpenGL is drawn on a GPU"_s;
        QTest::addRow("AMD GPU on Xorg (DRI3)") << Facts{.platform = x11, .x11Extensions = xorgWithGlamor, .renderNodes = {amd}}
                                                << Renderer::Default << u"offers DRI3"_s;
        QTest::addRow("NVIDIA's own driver on Xorg (no DRI)")
            << Facts{.platform = x11, .x11Extensions = xorgNvidia, .renderNodes = {nvidia}} << Renderer::Default
            << u"the X server draws OpenGL on its GPU \\(NV-GLX\\)"_s;
        QTest::addRow("virtio-gpu with 3D on Xorg") << Facts{.platform = x11, .x11Extensions = xorgWithGlamor, .renderNodes = {virtioGpu}}
                                                    << Renderer::Default << u"offers DRI3"_s;
        QTest::addRow("vmwgfx on Xorg, DRI2 only") << Facts{.platform = x11, .x11Extensions = xorgDri2Only, .renderNodes = {vmware}}
                                                   << Renderer::Default << u"the X server offers DRI2"_s;
        QTest::addRow("Wayland, Intel render node") << Facts{.platform = wayland, .renderNodes = {intel}} << Renderer::Default
                                                    << u"the render node renderD128 \\(i915\\) is usable, so OpenGL is drawn on a GPU"_s;
        QTest::addRow("Wayland (EGL platform name), NVIDIA render node")
            << Facts{.platform = u"wayland-egl"_s, .renderNodes = {nvidia}} << Renderer::Default << u"renderD128 \\(nvidia\\) is usable"_s;
        QTest::addRow("Wayland, virtio-gpu render node") << Facts{.platform = wayland, .renderNodes = {virtioGpu}} << Renderer::Default
                                                         << u"renderD128 \\(virtio_gpu\\) is usable"_s;
        QTest::addRow("Wayland, vgem first, then an AMD GPU") << Facts{.platform = wayland, .renderNodes = {vgem, amdSecond}}
                                                              << Renderer::Default << u"renderD129 \\(amdgpu\\) is usable"_s;
        QTest::addRow("Wayland, a render node of an unknown driver")
            << Facts{.platform = wayland, .renderNodes = {RenderNode{"renderD128", "", true}}} << Renderer::Default
            << u"renderD128 \\(unknown driver\\) is usable"_s;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=0 keeps the GPU")
            << Facts{.platform = x11, .alwaysSoftware = "0", .x11Extensions = xorgWithGlamor, .renderNodes = {intel}} << Renderer::Default
            << u"offers DRI3"_s;

        // Only a software rasteriser would draw OpenGL: the software scene graph.
        QTest::addRow("Xvfb: GLX without DRI3 (llvmpipe)")
            << Facts{.platform = x11, .x11Extensions = xvfb} << Renderer::Software
            << u"the X server offers neither DRI3 nor DRI2, so OpenGL would be the software rasteriser llvmpipe"_s;
        QTest::addRow("Xvfb on a machine with a GPU") << Facts{.platform = x11, .x11Extensions = xvfb, .renderNodes = {intel}}
                                                      << Renderer::Software << u"neither DRI3 nor DRI2"_s;
        QTest::addRow("X server without OpenGL at all") << Facts{.platform = x11, .x11Extensions = noOpenGL} << Renderer::Software
                                                        << u"the X server offers no OpenGL \\(neither GLX nor DRI\\)"_s;
        QTest::addRow("llvmpipe: LIBGL_ALWAYS_SOFTWARE=1 beside a GPU")
            << Facts{.platform = x11, .alwaysSoftware = "1", .x11Extensions = xorgWithGlamor, .renderNodes = {intel}} << Renderer::Software
            << u"LIBGL_ALWAYS_SOFTWARE=1 is set, so OpenGL would be the software rasteriser llvmpipe"_s;
        QTest::addRow("softpipe: LIBGL_ALWAYS_SOFTWARE=true, GALLIUM_DRIVER=softpipe")
            << Facts{.platform = wayland, .alwaysSoftware = "true", .galliumDriver = "softpipe", .renderNodes = {amd}}
            << Renderer::Software << u"LIBGL_ALWAYS_SOFTWARE=true is set, so OpenGL would be the software rasteriser softpipe"_s;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=1 beside a GPU through /dev/dxg")
            << Facts{.platform = wayland, .alwaysSoftware = "1", .paravirtualGpu = true} << Renderer::Software
            << u"LIBGL_ALWAYS_SOFTWARE=1 is set, so OpenGL would be the software rasteriser llvmpipe"_s;
        QTest::addRow("swrast: MESA_LOADER_DRIVER_OVERRIDE=swrast")
            << Facts{.platform = x11, .loaderOverride = "swrast", .x11Extensions = xorgWithGlamor, .renderNodes = {intel}}
            << Renderer::Software << u"MESA_LOADER_DRIVER_OVERRIDE=swrast is set"_s;
        QTest::addRow("a forwarded display from an X server with a GPU")
            << Facts{.platform = x11, .x11Extensions = xorgWithGlamor, .x11OverNetwork = true} << Renderer::Software
            << u"the X server is reached over the network, so OpenGL would be the software rasteriser llvmpipe"_s;
        QTest::addRow("Wayland without a render node") << Facts{.platform = wayland} << Renderer::Software
                                                       << u"there is no render node, so OpenGL would be the software rasteriser llvmpipe"_s;
        QTest::addRow("Wayland, a render node this user may not open")
            << Facts{.platform = wayland, .renderNodes = {intelLocked}} << Renderer::Software
            << u"no render node of a GPU is usable: renderD128 \\(i915\\) not usable"_s;
        QTest::addRow("Wayland, vgem only") << Facts{.platform = wayland, .renderNodes = {vgem}} << Renderer::Software
                                            << u"no render node of a GPU is usable: renderD128 \\(vgem\\),"_s;

        // In doubt: nothing changes.
        QTest::addRow("X server that did not answer") << Facts{.platform = x11} << Renderer::Default
                                                      << u"the X server could not be asked how it draws OpenGL"_s;
        QTest::addRow("Xvfb, GALLIUM_DRIVER=zink") << Facts{.platform = x11, .galliumDriver = "zink", .x11Extensions = xvfb}
                                                   << Renderer::Default << u"neither DRI3 nor DRI2, but GALLIUM_DRIVER=zink may draw on a GPU"_s;
        QTest::addRow("Wayland, a GPU through /dev/dxg, no render node")
            << Facts{.platform = wayland, .paravirtualGpu = true} << Renderer::Default
            << u"there is no render node, but a GPU is reached through /dev/dxg"_s;
        QTest::addRow("Xwayland without DRI, a GPU through /dev/dxg")
            << Facts{.platform = x11, .x11Extensions = xvfb, .paravirtualGpu = true} << Renderer::Default
            << u"neither DRI3 nor DRI2, but a GPU is reached through /dev/dxg"_s;
        QTest::addRow("an unknown platform") << Facts{.platform = u"eglfs"_s} << Renderer::Default
                                             << u"the platform 'eglfs' is left as it is"_s;

        // The user's renderer wins, even where the desk would pick another.
        QTest::addRow("QT_QUICK_BACKEND=software on Xorg with a GPU")
            << Facts{.platform = x11, .usersSetting = u"QT_QUICK_BACKEND=software"_s, .x11Extensions = xorgWithGlamor}
            << Renderer::UsersChoice << u"QT_QUICK_BACKEND=software is set"_s;
        QTest::addRow("QT_QUICK_BACKEND=rhi on Xvfb")
            << Facts{.platform = x11, .usersSetting = u"QT_QUICK_BACKEND=rhi"_s, .x11Extensions = xvfb} << Renderer::UsersChoice
            << u"QT_QUICK_BACKEND=rhi is set"_s;
        QTest::addRow("QSG_RHI_BACKEND=opengl on Xvfb")
            << Facts{.platform = x11, .usersSetting = u"QSG_RHI_BACKEND=opengl"_s, .x11Extensions = xvfb} << Renderer::UsersChoice
            << u"QSG_RHI_BACKEND=opengl is set"_s;
        QTest::addRow("QSG_RHI_BACKEND=opengl beside LIBGL_ALWAYS_SOFTWARE=1")
            << Facts{.platform = wayland, .usersSetting = u"QSG_RHI_BACKEND=opengl"_s, .alwaysSoftware = "1"} << Renderer::UsersChoice
            << u"QSG_RHI_BACKEND=opengl is set"_s;
    }

    // The choice, what Qt Quick is then set to draw with, and the reason in the log.
    void choice()
    {
        QFETCH(Facts, facts);
        QFETCH(Renderer, renderer);
        QFETCH(QString, reason);
        const QString label = renderer == Renderer::Software  ? u"the software scene graph"_s
                              : renderer == Renderer::Default ? u"Qt Quick's default renderer"_s
                                                              : u"the user's renderer"_s;

        QLoggingCategory::setFilterRules(u"harrowlane.render.info=true"_s);
        ExpectedMessages log({{u"harrowlane.render"_s, QRegularExpression(u"^%1: .*%2"_s.arg(label, reason)), QtInfoMsg},
                              {u"harrowlane.render"_s, QRegularExpression(u".*"_s)}});
        QCOMPARE(RendererChoice::apply(facts).renderer, renderer);
        QVERIFY2(log.count(0) == 1 && log.count(1) == 0, qPrintable(log.taken().join(u'\n')));
        QCOMPARE(QQuickWindow::sceneGraphBackend(), renderer == Renderer::Software ? u"software"_s : QString());
    }

    // The choice goes to the log only: by default the console stays silent.
    void silentByDefault()
    {
        ExpectedMessages log({{QString(), QRegularExpression(u".*"_s)}});
        QCOMPARE(RendererChoice::apply(Facts{.platform = x11, .x11Extensions = xvfb}).renderer, Renderer::Software);
        QVERIFY2(log.count(0) == 0, qPrintable(log.taken().join(u'\n')));
    }

    void probeReadsTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<Renderer>("renderer");
        QTest::addColumn<QString>("reason");
        QTest::addRow("nothing set") << QByteArray() << QByteArray() << Renderer::Default << u"the platform 'offscreen' is left as it is"_s;
        QTest::addRow("QT_QUICK_BACKEND=software") << "QT_QUICK_BACKEND"_ba << "software"_ba << Renderer::UsersChoice
                                                   << u"QT_QUICK_BACKEND=software is set"_s;
        QTest::addRow("QT_QUICK_BACKEND=rhi") << "QT_QUICK_BACKEND"_ba << "rhi"_ba << Renderer::UsersChoice << u"QT_QUICK_BACKEND=rhi is set"_s;
        QTest::addRow("QT_QUICK_BACKEND empty: none set") << "QT_QUICK_BACKEND"_ba << QByteArray() << Renderer::Default
                                                          << u"the platform 'offscreen'"_s;
        QTest::addRow("QSG_RHI_BACKEND=opengl") << "QSG_RHI_BACKEND"_ba << "opengl"_ba << Renderer::UsersChoice
                                                << u"QSG_RHI_BACKEND=opengl is set"_s;
        QTest::addRow("QMLSCENE_DEVICE=softwarecontext") << "QMLSCENE_DEVICE"_ba << "softwarecontext"_ba << Renderer::UsersChoice
                                                         << u"QMLSCENE_DEVICE=softwarecontext is set"_s;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=1") << "LIBGL_ALWAYS_SOFTWARE"_ba << "1"_ba << Renderer::Software
                                                 << u"LIBGL_ALWAYS_SOFTWARE=1 is set"_s;
        QTest::addRow("MESA_LOADER_DRIVER_OVERRIDE=kms_swrast") << "MESA_LOADER_DRIVER_OVERRIDE"_ba << "kms_swrast"_ba << Renderer::Software
                                                                << u"MESA_LOADER_DRIVER_OVERRIDE=kms_swrast is set"_s;
    }

    // The variables the user and the driver loader read, as this process has them (the tests
    // run on the offscreen platform, which the desk leaves as it is).
    void probeReadsTheEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(Renderer, renderer);
        QFETCH(QString, reason);
        // The tests' own environment picks the software scene graph; each case starts from none.
        ScopedVariable quick("QT_QUICK_BACKEND", {});
        ScopedVariable rhi("QSG_RHI_BACKEND", {});
        ScopedVariable device("QMLSCENE_DEVICE", {});
        ScopedVariable software("LIBGL_ALWAYS_SOFTWARE", {});
        ScopedVariable loader("MESA_LOADER_DRIVER_OVERRIDE", {});
        ScopedVariable gallium("GALLIUM_DRIVER", {});
        std::optional<ScopedVariable> set;
        if (!variable.isEmpty())
            set.emplace(variable.constData(), value);

        const RendererChoice::Choice choice = RendererChoice::decide(RendererChoice::probe());
        QCOMPARE(choice.renderer, renderer);
        QVERIFY2(choice.reason.contains(QRegularExpression(reason)), qPrintable(choice.reason));
    }
};

QTEST_MAIN(TestRendererChoice)
#include "tst_rendererchoice.moc"
