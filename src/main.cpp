// SPDX-License-Identifier: MIT
#include "app/desk.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

// Prepares the platform before the application object exists, then enters the event loop only if
// the desk starts.
Q_IMPORT_QML_PLUGIN(HarrowlanePlugin)

int main(int argc, char *argv[])
{
    Desk::preparePlatform();
    QGuiApplication app(argc, argv);
    Desk desk;
    if (!desk.start())
        return EXIT_FAILURE;
    return app.exec();
}
