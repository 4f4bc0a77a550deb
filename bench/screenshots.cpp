// SPDX-License-Identifier: MIT
// Renders the real desk into the README's pictures: the splash, the main screen at two sizes with
// the first and the fifth booking selected, the access notice, and the narrow layout's drawer.
// Usage: harrowlane-screenshots OUTPUT_DIR (tools/screenshots.sh runs it on Xvfb when it can).
#include "app/startup.h"
#include "app/windowservice.h"
#include "probe.h"
#include "splash/handover.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(HarrowlanePlugin)

namespace {

QDir output;

bool save(QQuickWindow *window, const QString &name)
{
    const QImage frame = window->grabWindow();
    const QString path = output.filePath(name);
    if (frame.isNull() || !frame.save(path)) {
        std::fprintf(stderr, "screenshots: could not save %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void tap(QQuickWindow *window, QQuickItem *item)
{
    Probe::press(window, item);
    Probe::spin(60);
    Probe::release(window, item);
    // The pointer moves on to blank page, so no hover highlight stays in the picture.
    QTest::mouseMove(window, QPoint(window->width() - 200, 645));
}

QQuickItem *restrictedEntry(QQuickWindow *window)
{
    QQuickItem *menu = Probe::findItem(window, QStringLiteral("sideMenu"));
    if (!menu)
        return nullptr;
    for (QQuickItem *tile : Probe::findItemsOfType(menu, QStringLiteral("DrawerListTile"))) {
        if (!tile->property("current").toBool())
            return tile;
    }
    return nullptr;
}

// The whole app, as it starts: the splash, then the main screen at 1280 x 720 and 1920 x 1080.
bool shootApp()
{
    // Long enough to take the splash first; the hand-over itself is unchanged.
    HandOver::setDelayForTesting(2500);
    QQmlEngine engine;
    Startup::configureEngine(engine);
    WindowService noRequests;
    const std::unique_ptr<QQuickWindow> shown(Startup::load(engine, noRequests));
    QQuickWindow *window = shown.get();
    if (!window)
        return false;
    window->resize(1280, 720);
    Probe::spin(800);
    bool ok = save(window, QStringLiteral("splash.png"));

    Probe::spinUntil([&] {
        QQuickItem *stack = Probe::findItem(window, QStringLiteral("navigation"));
        auto *page = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
        return page && page->objectName() == u"mainRoute" && !stack->property("busy").toBool();
    }, 30'000);
    Probe::spin(300);

    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        window->resize(size);
        Probe::spin(400);
        const QString suffix = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        QQuickItem *first = Probe::findItem(window, QStringLiteral("bookingCard0"));
        QQuickItem *fifth = Probe::findItem(window, QStringLiteral("bookingCard4"));
        if (!first || !fifth)
            return false;
        tap(window, first);
        Probe::spin(800); // the ripple fades
        ok &= save(window, QStringLiteral("main-%1-first.png").arg(suffix));
        tap(window, fifth);
        Probe::spin(800);
        ok &= save(window, QStringLiteral("main-%1-fifth.png").arg(suffix));
    }

    window->resize(1280, 720);
    Probe::spin(400);
    QQuickItem *entry = restrictedEntry(window);
    if (!entry)
        return false;
    tap(window, entry);
    Probe::spin(900); // the notice has slid in
    ok &= save(window, QStringLiteral("access-notice.png"));
    return ok;
}

// The narrow layout: the main route alone in a 1000 x 720 window, the drawer opened with the
// list's menu button.
bool shootNarrow()
{
    Startup::registerTypefaces();
    QQmlEngine engine;
    Startup::configureEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Harrowlane\n"
                      "Window {\n"
                      "  width: 1000; height: 720; visible: true; color: Theme.white\n"
                      "  SnackBarMessenger { id: notices }\n"
                      "  MainRoute { anchors.fill: parent; messenger: notices }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/screenshots/narrow.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "screenshots: %s\n", qPrintable(component.errorString()));
        return false;
    }
    Probe::spin(600);
    QQuickItem *menuButton = Probe::findItem(window, QStringLiteral("menuButton"));
    if (!menuButton)
        return false;
    tap(window, menuButton);
    Probe::spin(1000); // the drawer has opened
    return save(window, QStringLiteral("narrow-drawer.png"));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return EXIT_FAILURE;
    }
    output = QDir(QString::fromLocal8Bit(argv[1]));
    output.mkpath(QStringLiteral("."));
    Startup::configureApplication();
    const bool ok = shootApp() && shootNarrow();
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
