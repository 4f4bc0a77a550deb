// SPDX-License-Identifier: MIT
#include "startup.h"

#include "theme.h"
#include "tintedsvgprovider.h"
#include "typefaceservice.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>

// Holds the start-up steps as free functions: process-wide settings, one-time font registration,
// and the import path and image provider of an engine. The default font set here is only a request
// by family name, so it can be made before registerTypefaces() has loaded the files behind that
// name.
void Startup::configureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Harrowlane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HARROWLANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("harrowlane-desk"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Hinted glyphs keep the desk's 10 to 13 pixel labels crisp.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);

    // Plain text takes the body-medium role.
    QGuiApplication::setFont(Theme::bodyMediumFont());
}

void Startup::registerTypefaces()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before loading, so a font that fails is not tried again by a later call.
    registered = true;
    TypefaceService::registerFonts(TypefaceService::bundledFonts());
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
    return QUrl(QStringLiteral("qrc:/qt/qml/Harrowlane/Main.qml"));
}
