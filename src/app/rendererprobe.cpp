// SPDX-License-Identifier: MIT
// The facts the renderer is chosen on, as this machine and session give them: the user's
// setting, what the OpenGL driver loader is told, what the X server answers and what the kernel
// says of its render nodes.
#include "app/rendererchoice.h"

#include "app/rendernodes.h"
#if defined(HARROWLANE_WITH_X11)
#include "app/x11server.h"
#endif

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace RendererChoice {

namespace {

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

} // namespace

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
#if defined(HARROWLANE_WITH_X11)
    if (facts.platform == u"xcb")
        facts.x11 = askX11Server();
#endif
    facts.renderNodes = renderNodes();
    facts.paravirtualGpu = paravirtualGpu();
    return facts;
}

} // namespace RendererChoice
