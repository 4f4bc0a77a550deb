// SPDX-License-Identifier: MIT
#include "startup.h"
#include "windowservice.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(HarrowlanePlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    Startup::configureApplication();

    // The desktop window's icon, caption and minimum size; sent now, applied once the window exists.
    WindowService windowService;
    Startup::requestWindowSetup(windowService);

    QQmlApplicationEngine engine;
    Startup::configureEngine(engine);
    engine.load(Startup::mainUrl());
    if (engine.rootObjects().isEmpty())
        return EXIT_FAILURE;
    windowService.attach(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));

    return app.exec();
}
