// SPDX-License-Identifier: MIT
// Renders the real desk into the README's pictures: the splash, the main screen at two sizes with
// the first and the fifth booking selected, the narrow layout's drawer, and the access notice.
// Usage: harrowlane-screenshots OUTPUT_DIR (tools/screenshots.sh runs it on Xvfb when it can).
#include "app/desk.h"
#include "deskitems.h"
#include "probe.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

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
    DeskItems::press(window, item);
    Probe::spin(60);
    DeskItems::release(window, item);
    // The pointer moves on to blank page, so no hover highlight stays in the picture.
    QTest::mouseMove(window, QPoint(window->width() - 200, 645));
}

// The desk as a user starts it: the splash, then the main screen at 1280 x 720 and 1920 x 1080,
// the narrow layout's drawer at 1000 x 720, and the access notice.
bool shoot()
{
    // Long enough to take the splash first; the hand-over itself is unchanged.
    Desk::Options options;
    options.handOverDelay = 2500;
    // No minimum size, so the narrow layout can be shown on the renderer's large screen.
    options.windowRequests = false;
    Desk desk(options);
    QQuickWindow *window = desk.start();
    if (!window)
        return false;
    window->resize(1280, 720);
    Probe::spin(800);
    bool ok = save(window, QStringLiteral("splash.png"));

    Probe::spinUntil([window] { return DeskItems::mainRouteAtRest(window); }, 30'000);
    Probe::spin(300);

    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        window->resize(size);
        Probe::spin(400);
        const QString suffix = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        QQuickItem *first = DeskItems::findItem(window, QStringLiteral("bookingCard0"));
        QQuickItem *fifth = DeskItems::findItem(window, QStringLiteral("bookingCard4"));
        if (!first || !fifth)
            return false;
        tap(window, first);
        Probe::spin(800); // the ripple fades
        ok &= save(window, QStringLiteral("main-%1-first.png").arg(suffix));
        tap(window, fifth);
        Probe::spin(800);
        ok &= save(window, QStringLiteral("main-%1-fifth.png").arg(suffix));
    }

    // Below 1100 wide the list's menu button opens the side menu as a drawer.
    window->resize(1000, 720);
    Probe::spin(400);
    tap(window, DeskItems::findItem(window, QStringLiteral("bookingCard0")));
    QQuickItem *menuButton = DeskItems::findItem(window, QStringLiteral("menuButton"));
    if (!menuButton)
        return false;
    tap(window, menuButton);
    Probe::spin(1000); // the drawer has opened
    ok &= save(window, QStringLiteral("narrow-drawer.png"));
    QTest::keyClick(window, Qt::Key_Escape);
    Probe::spin(600);

    window->resize(1280, 720);
    Probe::spin(400);
    const QList<QQuickItem *> entries = DeskItems::restrictedMenuEntries(window);
    if (entries.isEmpty())
        return false;
    tap(window, entries.first());
    Probe::spin(900); // the notice has slid in
    ok &= save(window, QStringLiteral("access-notice.png"));
    return ok;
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
    return shoot() ? EXIT_SUCCESS : EXIT_FAILURE;
}
