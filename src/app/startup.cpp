// SPDX-License-Identifier: MIT
#include "startup.h"

#include "bundlediconengine.h"
#include "pictureprovider.h"
#include "routepreparation.h"
#include "signedinuser.h"
#include "theme.h"
#include "tintedsvgprovider.h"
#include "windowservice.h"

#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <memory>

Q_LOGGING_CATEGORY(lcStartup, "harrowlane.startup")

namespace {

// Once the splash's first frame is on screen: the faces the rest of the desk draws with, then the
// rest of the desk itself, made behind the splash.
void afterFirstFrame(QQuickWindow *window)
{
    Startup::registerTypefaces();
    for (RoutePreparation *preparation : window->findChildren<RoutePreparation *>())
        preparation->start();
}

} // namespace

void Startup::configureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Harrowlane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HARROWLANE_VERSION));
    QGuiApplication::setDesktopFileName(QString(applicationId));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Hinted glyphs keep the desk's 10 to 13 pixel labels crisp.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);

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
}

QIcon Startup::applicationIcon()
{
    // Each size is decoded only when the window system asks for it.
    auto *icon = new BundledIconEngine;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon->addFile(QStringLiteral(":/dist/linux/icons/hicolor/%1x%1/apps/harrowlane-desk.png").arg(size),
                      QSize(size, size), QIcon::Normal, QIcon::Off);
    return QIcon(icon);
}

void Startup::registerTypefaces(const QStringList &files)
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    TypefaceService::registerFonts(files);
}

void Startup::requestWindowSetup(WindowService &service)
{
    service.requestIcon(&applicationIcon);
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX)
    service.requestTitle(SignedInUser::name());
    service.requestMinimumSize(QSize(1264, 720));
#endif
}

TintedSvgProvider *Startup::configureEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto *provider = new TintedSvgProvider;
    engine.addImageProvider(QString(TintedSvgProvider::providerId), provider);
    engine.addImageProvider(QString(PictureProvider::providerId), new PictureProvider);
    return provider;
}

QUrl Startup::mainUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Harrowlane/app/Main.qml"));
}

QQuickWindow *Startup::load(QQmlEngine &engine, WindowService &windowService)
{
    QQmlComponent root(&engine, mainUrl());
    std::unique_ptr<QObject> object(root.create());
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window) {
        qCWarning(lcStartup).noquote() << "the app root did not load:" << root.errorString();
        return nullptr;
    }
    object.release();
    windowService.attach(window);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window] { afterFirstFrame(window); },
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return window;
}
