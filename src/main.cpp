// SPDX-License-Identifier: MIT
#include "app/startup.h"
#include "app/windowservice.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(HarrowlanePlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    Startup::configureApplication();

    // The desktop window's icon, caption and minimum size; sent now, applied once the window exists.
    WindowService windowService;
    Startup::requestWindowSetup(windowService);

    QQmlEngine engine;
    Startup::configureEngine(engine);
    const std::unique_ptr<QQuickWindow> window(Startup::load(engine, windowService));
    if (!window)
        return EXIT_FAILURE;

    return app.exec();
}
