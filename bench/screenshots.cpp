// SPDX-License-Identifier: MIT
// Renders the real desk into the README's pictures: the splash, the main screen at two sizes with
// the first and the fifth booking selected, the narrow layout's drawer, and the access notice.
// Usage: harrowlane-screenshots OUTPUT_DIR (tools/screenshots.sh runs it on Xvfb when it can).
//
// Animations run on a stepped clock, a frame at a time, each frame drawn: every picture shows the
// same moment however busy the machine is, and a picture of the desk at rest is taken as soon as
// no animation runs any more.
#include "app/desk.h"
#include "deskitems.h"
#include "probe.h"
#include "steppedanimationclock.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(HarrowlanePlugin)

namespace {

// One frame of a 60 Hz screen.
constexpr int frameMs = 16;
// The longest any of the desk's animations may take to come to rest.
constexpr int restWithinMs = 10'000;
// How long a frame must stay the same to count as rest, and how often it is looked at then.
constexpr int unchangedForMs = 1'000;
constexpr int lookEveryMs = 256;

class Camera
{
public:
    Camera(const QDir &output, QQuickWindow *window, FrameClock &frames, SteppedAnimationClock &time)
        : m_output(output)
        , m_window(window)
        , m_frames(frames)
        , m_time(time)
    {
    }

    QQuickWindow *window() const { return m_window; }

    // Animation time moves on by `ms`, drawn frame by frame as a screen shows it.
    void advance(int ms)
    {
        for (int at = 0; at < ms; at += frameMs) {
            m_time.step(frameMs);
            m_frames.waitForSwap(m_frames.mark());
        }
    }

    // Frames go on until every picture is decoded and no animation runs; false if the desk does
    // not come to rest.
    bool settle()
    {
        QImage last;
        int unchangedMs = 0;
        for (int at = 0; at <= restWithinMs; at += frameMs) {
            if (!Probe::spinUntil([this] { return !Probe::loading(m_window->contentItem()); }, 30'000))
                return false;
            m_frames.waitForSwap(m_frames.mark());
            if (!m_time.isRunning())
                return true;
            // The animation clock can be left running with nothing to run. A second of animation
            // time without a change on screen is rest as well: no pause in the desk's animations
            // lasts that long.
            if (at >= unchangedForMs && at % lookEveryMs == 0) {
                const QImage frame = m_window->grabWindow();
                unchangedMs = frame == last ? unchangedMs + lookEveryMs : 0;
                if (unchangedMs >= unchangedForMs)
                    return true;
                last = frame;
            }
            m_time.step(frameMs);
        }
        std::fprintf(stderr, "screenshots: the desk did not come to rest\n");
        return false;
    }

    bool resize(QSize size)
    {
        m_window->resize(size);
        return Probe::spinUntil([this, size] { return m_window->size() == size; }, 30'000) && settle();
    }

    // A short press and release, then the pointer moves on to blank page, so no hover highlight
    // stays in the picture; the desk comes to rest again.
    bool tap(QQuickItem *item)
    {
        if (!item)
            return false;
        DeskItems::press(m_window, item);
        advance(60);
        DeskItems::release(m_window, item);
        QTest::mouseMove(m_window, QPoint(m_window->width() - 200, 645));
        return settle();
    }

    bool save(const QString &name) const
    {
        const QImage frame = m_window->grabWindow();
        const QString path = m_output.filePath(name);
        if (frame.isNull() || !frame.save(path)) {
            std::fprintf(stderr, "screenshots: could not save %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }

private:
    QDir m_output;
    QQuickWindow *m_window;
    FrameClock &m_frames;
    SteppedAnimationClock &m_time;
};

// The desk as a user starts it: the splash, then the main screen at 1280 x 720 and 1920 x 1080,
// the narrow layout's drawer at 1000 x 720, and the access notice.
bool shoot(const QDir &output)
{
    // In place before the desk's window, so its render loop drives no animation clock of its own.
    SteppedAnimationClock time;
    // Long enough to take the splash first; the hand-over itself is unchanged.
    Desk::Options options;
    options.handOverDelay = 2500;
    // No minimum size, so the narrow layout can be shown on the renderer's large screen.
    options.windowRequests = false;
    Desk desk(options);
    FrameClock *frames = Probe::watchWindow(desk.start(), {});
    if (!frames)
        return false;
    Camera camera(output, frames->window(), *frames, time);
    QQuickWindow *window = camera.window();

    // The cube as it stands 0.8 s into its turn.
    if (!Probe::spinUntil([frames] { return frames->swapCount() > 0; }, 30'000))
        return false;
    camera.advance(800);
    bool ok = camera.save(QStringLiteral("splash.png"));

    // The hand-over comes on the desk's own timer; the page transition then runs on the clock.
    if (!Probe::spinUntil([window] {
            QQuickItem *page = DeskItems::currentPage(window);
            return page && page->objectName() == u"mainRoute";
        }, 30'000)
        || !camera.settle() || !DeskItems::mainRouteAtRest(window))
        return false;

    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        if (!camera.resize(size))
            return false;
        const QString suffix = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        if (!camera.tap(DeskItems::findItem(window, QStringLiteral("bookingCard0"))))
            return false;
        ok &= camera.save(QStringLiteral("main-%1-first.png").arg(suffix));
        if (!camera.tap(DeskItems::findItem(window, QStringLiteral("bookingCard4"))))
            return false;
        ok &= camera.save(QStringLiteral("main-%1-fifth.png").arg(suffix));
    }

    // Below 1100 wide the list's menu button opens the side menu as a drawer.
    if (!camera.resize({1000, 720}) || !camera.tap(DeskItems::findItem(window, QStringLiteral("bookingCard0")))
        || !camera.tap(DeskItems::findItem(window, QStringLiteral("menuButton"))))
        return false;
    ok &= camera.save(QStringLiteral("narrow-drawer.png"));
    QTest::keyClick(window, Qt::Key_Escape);
    if (!camera.settle() || !camera.resize({1280, 720}))
        return false;

    // The notice slid in, as it stays for a few seconds.
    const QList<QQuickItem *> entries = DeskItems::restrictedMenuEntries(window);
    if (entries.isEmpty() || !camera.tap(entries.first()))
        return false;
    ok &= camera.save(QStringLiteral("access-notice.png"));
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
    QDir output(QString::fromLocal8Bit(argv[1]));
    output.mkpath(QStringLiteral("."));
    return shoot(output) ? EXIT_SUCCESS : EXIT_FAILURE;
}
