// SPDX-License-Identifier: MIT
#include "app/desk.h"

#include "images/bundlediconengine.h"
#include "app/inputmethodchoice.h"
#include "app/logging.h"
#include "app/rendererchoice.h"
#include "app/windowservice.h"
#include "models/bookingdata.h"
#include "models/signedinuser.h"
#include "scene/nextframe.h"
#include "splash/routepreparation.h"
#include "images/pictureprovider.h"
#include "theme/theme.h"
#include "images/tintedsvgprovider.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#ifdef __GLIBC__
#include <malloc.h>
#endif

Desk::Desk()
    : Desk(Options{})
{
}

Desk::Desk(Options options)
    : m_options(std::move(options))
    , m_windowService(std::make_unique<WindowService>())
{
    configureApplication();
    if (m_options.clock)
        setBookedDataClock(m_options.clock);

    // Sent now, applied once the window exists.
    if (m_options.windowRequests) {
        m_windowService->requestIcon(&applicationIcon);
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX)
        m_windowService->requestTitle(SignedInUser::name());
        m_windowService->requestMinimumSize(QSize(1264, 720));
#endif
    }

    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_engine->addImageProvider(QString(TintedSvgProvider::providerId), new TintedSvgProvider);
    m_engine->addImageProvider(QString(PictureProvider::providerId), new PictureProvider);
}

Desk::~Desk() = default;

QQuickWindow *Desk::start()
{
    if (m_window)
        return m_window.get();
    QQmlComponent root(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Harrowlane/app/Main.qml")));
    // The window is attached before it is complete, and so before it is shown: it shows with its
    // caption from the first time.
    std::unique_ptr<QObject> object(root.beginCreate(m_engine->rootContext()));
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (window) {
        root.setInitialProperties(window, {{QStringLiteral("handOverDelay"), m_options.handOverDelay}});
        m_windowService->attach(window);
    }
    if (object)
        root.completeCreate();
    if (!window || root.isError()) {
        qCWarning(lcStartup).noquote() << "the app root did not load:" << root.errorString();
        return nullptr;
    }
    m_window.reset(static_cast<QQuickWindow *>(object.release()));
    // Once the splash is on screen: the faces the rest of the desk draws with, then the rest of
    // the desk itself, made behind the splash.
    afterNextFrame(window, window, [window](const QElapsedTimer &) {
        registerTypefaces();
        for (RoutePreparation *preparation : window->findChildren<RoutePreparation *>())
            preparation->start();
    });
    return window;
}

void Desk::preparePlatform()
{
    InputMethodChoice::apply();
}

void Desk::configureApplication()
{
    static bool configured = false;
    if (std::exchange(configured, true))
        return;
    QCoreApplication::setApplicationName(QStringLiteral("Harrowlane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HARROWLANE_VERSION));
    QGuiApplication::setDesktopFileName(QString(applicationId));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Hinted glyphs keep the desk's 10 to 13 pixel labels crisp.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    RendererChoice::apply();

    // The desk always shows in Material, whatever the command line or the environment ask for:
    // the dark base with white pages, navy as primary and the desk's blue as accent.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    qunsetenv("QT_QUICK_CONTROLS_CONF");
    qunsetenv("QT_QUICK_CONTROLS_MATERIAL_FOREGROUND");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Normal");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_BACKGROUND", Theme::white().name(QColor::HexArgb).toLatin1());
    qputenv("QT_QUICK_CONTROLS_MATERIAL_PRIMARY", Theme::navy().name(QColor::HexArgb).toLatin1());
    qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", Theme::accentBlue().name(QColor::HexArgb).toLatin1());

    // Plain text takes the body-medium role.
    QGuiApplication::setFont(Theme::bodyMediumFont());

#ifdef __GLIBC__
    // A megabyte pasted into the reply field, or a picture being decoded, goes back to the system
    // as soon as it is freed. By default the C library raises the size it maps separately to the
    // largest such block freed, and then keeps twice that on its heap: 4 MB for the rest of the
    // run after one long paste.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

QIcon Desk::applicationIcon()
{
    // Each size is decoded only when the window system asks for it.
    auto *icon = new BundledIconEngine;
    for (const int size : {HARROWLANE_ICON_SIZES})
        icon->addFile(QStringLiteral(":/dist/linux/icons/hicolor/%1x%1/apps/harrowlane-desk.png").arg(size),
                      QSize(size, size), QIcon::Normal, QIcon::Off);
    return QIcon(icon);
}

void Desk::registerTypefaces()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    TypefaceService::registerFonts(TypefaceService::bundledFonts());
}
