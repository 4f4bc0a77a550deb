// SPDX-License-Identifier: MIT
#include "app/rendererchoice.h"
#include "expectedmessages.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;
using RendererChoice::Basis;
using RendererChoice::Facts;
using RendererChoice::RenderNode;
using RendererChoice::Renderer;
using RendererChoice::X11Server;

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
char *toString(Basis basis)
{
    static constexpr const char *names[] = {"UsersSetting", "SoftwareAsked", "GalliumDriver", "ParavirtualGpu",
                                            "NetworkDisplay", "NvidiaGlx", "Dri3Device", "Dri2Driver",
                                            "NoGpuOnXServer", "XServerSilent", "UsableRenderNode",
                                            "NoUsableRenderNode", "OtherPlatform"};
    const auto index = static_cast<std::size_t>(basis);
    return qstrdup(index < std::size(names) ? names[index] : "?");
}
} // namespace RendererChoice

namespace {

// What X servers with a GPU answer the desk; Xvfb, Xorg without a GPU and the remote desktop's
// Xorg are run for real by the session tests.
const X11Server intelOnXorg{.dri3Device = RenderNode{"renderD128", "i915", true}, .dri2Driver = "iris"};
const X11Server amdOnXorg{.dri3Device = RenderNode{"renderD128", "amdgpu", true}, .dri2Driver = "radeonsi"};
const X11Server vmwareDri2Only{.dri2Driver = "vmwgfx"};       // a GPU driver without DRI3
const X11Server nvidiaOwnDriver{.nvidiaGlx = true};           // NVIDIA's own driver: no DRI
const X11Server unknownDevice{.dri3Device = RenderNode{"renderD128", "", true}};
const X11Server vgemOnly{.dri3Device = RenderNode{"renderD128", "vgem", true}};
const X11Server noGpu{};                                       // Xvfb, Xorg's dummy driver, ...

// Render nodes with the kernel driver behind them.
const RenderNode intel{"renderD128", "i915", true};
const RenderNode amd{"renderD128", "amdgpu", true};
const RenderNode nvidia{"renderD128", "nvidia", true};
const RenderNode virtioGpu{"renderD128", "virtio_gpu", true};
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

// How the desk picks its renderer, for the machines no test here can run (a GPU, NVIDIA's own
// driver, a GPU reached through /dev/dxg, settings that send the OpenGL driver loader elsewhere):
// the software scene graph where OpenGL would only be a software rasteriser, Qt Quick's default
// where a GPU driver draws it or where in doubt, and the user's renderer whenever one is set. The
// servers that do run here (Xvfb, Xorg with the dummy driver, the remote desktop's Xorg, weston)
// are the session tests'. The choice is logged, silently by default.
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
        QTest::addColumn<Basis>("basis");

        // A GPU driver draws OpenGL: nothing changes.
        QTest::addRow("Intel GPU on Xorg: DRI3 hands out its device")
            << Facts{.platform = x11, .x11 = intelOnXorg, .renderNodes = {intel}} << Renderer::Default << Basis::Dri3Device;
        QTest::addRow("AMD GPU on Xorg") << Facts{.platform = x11, .x11 = amdOnXorg, .renderNodes = {amd}} << Renderer::Default
                                         << Basis::Dri3Device;
        QTest::addRow("vmwgfx on Xorg: DRI2 names its driver")
            << Facts{.platform = x11, .x11 = vmwareDri2Only} << Renderer::Default << Basis::Dri2Driver;
        QTest::addRow("NVIDIA's own driver on Xorg (no DRI)")
            << Facts{.platform = x11, .x11 = nvidiaOwnDriver, .renderNodes = {nvidia}} << Renderer::Default << Basis::NvidiaGlx;
        QTest::addRow("a DRI3 device of an unknown driver: in doubt")
            << Facts{.platform = x11, .x11 = unknownDevice} << Renderer::Default << Basis::Dri3Device;
        QTest::addRow("Wayland, Intel render node") << Facts{.platform = wayland, .renderNodes = {intel}} << Renderer::Default
                                                    << Basis::UsableRenderNode;
        QTest::addRow("Wayland (EGL platform name), NVIDIA render node")
            << Facts{.platform = u"wayland-egl"_s, .renderNodes = {nvidia}} << Renderer::Default << Basis::UsableRenderNode;
        QTest::addRow("Wayland, virtio-gpu render node") << Facts{.platform = wayland, .renderNodes = {virtioGpu}}
                                                         << Renderer::Default << Basis::UsableRenderNode;
        QTest::addRow("Wayland, vgem first, then an AMD GPU")
            << Facts{.platform = wayland, .renderNodes = {vgem, amdSecond}} << Renderer::Default << Basis::UsableRenderNode;
        QTest::addRow("Wayland, a render node of an unknown driver: in doubt")
            << Facts{.platform = wayland, .renderNodes = {RenderNode{"renderD128", "", true}}} << Renderer::Default
            << Basis::UsableRenderNode;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=0 keeps the GPU")
            << Facts{.platform = x11, .alwaysSoftware = "0", .x11 = intelOnXorg} << Renderer::Default << Basis::Dri3Device;

        // Only a software rasteriser would draw OpenGL: the software scene graph.
        QTest::addRow("Xvfb on a machine with a GPU")
            << Facts{.platform = x11, .x11 = noGpu, .renderNodes = {intel}} << Renderer::Software << Basis::NoGpuOnXServer;
        QTest::addRow("DRI3 hands out vgem only") << Facts{.platform = x11, .x11 = vgemOnly} << Renderer::Software
                                                  << Basis::NoGpuOnXServer;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=1 beside a GPU")
            << Facts{.platform = x11, .alwaysSoftware = "1", .x11 = intelOnXorg} << Renderer::Software << Basis::SoftwareAsked;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=true beside a Wayland GPU")
            << Facts{.platform = wayland, .alwaysSoftware = "true", .renderNodes = {amd}} << Renderer::Software
            << Basis::SoftwareAsked;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=1 beside a GPU through /dev/dxg")
            << Facts{.platform = wayland, .alwaysSoftware = "1", .paravirtualGpu = true} << Renderer::Software
            << Basis::SoftwareAsked;
        QTest::addRow("MESA_LOADER_DRIVER_OVERRIDE=swrast beside a GPU")
            << Facts{.platform = x11, .loaderOverride = "swrast", .x11 = intelOnXorg} << Renderer::Software << Basis::SoftwareAsked;
        QTest::addRow("a forwarded display from an X server with a GPU")
            << Facts{.platform = x11, .x11 = X11Server{.overNetwork = true}, .renderNodes = {intel}} << Renderer::Software
            << Basis::NetworkDisplay;
        QTest::addRow("Wayland, a render node this user may not open")
            << Facts{.platform = wayland, .renderNodes = {intelLocked}} << Renderer::Software << Basis::NoUsableRenderNode;
        QTest::addRow("Wayland, vgem only") << Facts{.platform = wayland, .renderNodes = {vgem}} << Renderer::Software
                                            << Basis::NoUsableRenderNode;

        // In doubt: nothing changes.
        QTest::addRow("X server that did not answer") << Facts{.platform = x11} << Renderer::Default << Basis::XServerSilent;
        QTest::addRow("Xvfb, GALLIUM_DRIVER=zink") << Facts{.platform = x11, .galliumDriver = "zink", .x11 = noGpu}
                                                   << Renderer::Default << Basis::GalliumDriver;
        QTest::addRow("Wayland, a GPU through /dev/dxg, no render node")
            << Facts{.platform = wayland, .paravirtualGpu = true} << Renderer::Default << Basis::ParavirtualGpu;
        QTest::addRow("Xwayland without DRI, a GPU through /dev/dxg")
            << Facts{.platform = x11, .x11 = noGpu, .paravirtualGpu = true} << Renderer::Default << Basis::ParavirtualGpu;

        // The user's renderer wins, even where the desk would pick another.
        QTest::addRow("QT_QUICK_BACKEND=software beside a GPU")
            << Facts{.platform = x11, .usersSetting = u"QT_QUICK_BACKEND=software"_s, .x11 = intelOnXorg}
            << Renderer::UsersChoice << Basis::UsersSetting;
        QTest::addRow("QSG_RHI_BACKEND=opengl beside LIBGL_ALWAYS_SOFTWARE=1")
            << Facts{.platform = wayland, .usersSetting = u"QSG_RHI_BACKEND=opengl"_s, .alwaysSoftware = "1"}
            << Renderer::UsersChoice << Basis::UsersSetting;
    }

    // The choice, the fact that decided it, and what Qt Quick is then set to draw with.
    void choice()
    {
        QFETCH(Facts, facts);
        QFETCH(Renderer, renderer);
        QFETCH(Basis, basis);

        const RendererChoice::Choice choice = RendererChoice::apply(facts);
        QCOMPARE(choice.renderer, renderer);
        QCOMPARE(choice.basis, basis);
        QCOMPARE(QQuickWindow::sceneGraphBackend(), renderer == Renderer::Software ? u"software"_s : QString());
    }

    // The choice and its reason go to the log once, when asked for, and only there.
    void logged_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::addRow("asked for") << true;
        QTest::addRow("by default") << false;
    }
    void logged()
    {
        QFETCH(bool, asked);
        if (asked)
            QLoggingCategory::setFilterRules(u"harrowlane.render.info=true"_s);
        ExpectedMessages log({{u"harrowlane.render"_s, QRegularExpression(u"."_s), QtInfoMsg}, {QString(), QRegularExpression(u".*"_s)}});
        RendererChoice::apply(Facts{.platform = x11, .x11 = noGpu});
        QVERIFY2(log.count(0) == (asked ? 1 : 0) && log.count(1) == 0, qPrintable(log.taken().join(u'\n')));
    }

    void probeReadsTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<Renderer>("renderer");
        QTest::addColumn<Basis>("basis");
        QTest::addRow("nothing set") << QByteArray() << QByteArray() << Renderer::Default << Basis::OtherPlatform;
        QTest::addRow("QT_QUICK_BACKEND=software") << "QT_QUICK_BACKEND"_ba << "software"_ba << Renderer::UsersChoice
                                                   << Basis::UsersSetting;
        QTest::addRow("QT_QUICK_BACKEND empty: none set") << "QT_QUICK_BACKEND"_ba << QByteArray() << Renderer::Default
                                                          << Basis::OtherPlatform;
        QTest::addRow("QSG_RHI_BACKEND=opengl") << "QSG_RHI_BACKEND"_ba << "opengl"_ba << Renderer::UsersChoice
                                                << Basis::UsersSetting;
        QTest::addRow("QMLSCENE_DEVICE=softwarecontext") << "QMLSCENE_DEVICE"_ba << "softwarecontext"_ba
                                                         << Renderer::UsersChoice << Basis::UsersSetting;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=1") << "LIBGL_ALWAYS_SOFTWARE"_ba << "1"_ba << Renderer::Software
                                                 << Basis::SoftwareAsked;
        QTest::addRow("MESA_LOADER_DRIVER_OVERRIDE=kms_swrast") << "MESA_LOADER_DRIVER_OVERRIDE"_ba << "kms_swrast"_ba
                                                                << Renderer::Software << Basis::SoftwareAsked;
    }

    // The variables the user and the driver loader read, as this process has them (the tests
    // run on the offscreen platform, which the desk leaves as it is).
    void probeReadsTheEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(Renderer, renderer);
        QFETCH(Basis, basis);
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
        QCOMPARE(choice.basis, basis);
    }
};

QTEST_MAIN(TestRendererChoice)
#include "tst_rendererchoice.moc"
