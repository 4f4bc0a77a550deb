// SPDX-License-Identifier: MIT
#include "startup.h"

#include "signedinuser.h"
#include "theme.h"
#include "tintedsvgprovider.h"
#include "windowservice.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>

void Startup::configureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Harrowlane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HARROWLANE_VERSION));
    QGuiApplication::setDesktopFileName(QString(applicationId));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Hinted glyphs keep the desk's 10 to 13 pixel labels crisp.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);

    // Plain text takes the body-medium role.
    QGuiApplication::setFont(Theme::bodyMediumFont());
}

QIcon Startup::applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/dist/linux/icons/hicolor/%1x%1/apps/harrowlane-desk.png").arg(size), QSize(size, size));
    return icon;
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
    return provider;
}

QUrl Startup::mainUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Harrowlane/app/Main.qml"));
}
