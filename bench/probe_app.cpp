// SPDX-License-Identifier: MIT
// The desk itself, started exactly as main.cpp starts it, with the benchmark's clocks attached.
#include "app/desk.h"
#include "deskitems.h"
#include "notices/snackbarmessenger.h"
#include "probe.h"
#include "splash/handover.h"
#include "splash/routepreparation.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(HarrowlanePlugin)

namespace {

// Stamps the firing of single-shot timers: the splash's hand-over delay is one of them, and its
// due() reaches a C++ slot only after the page has already handed over.
class TimerStamp : public QObject
{
public:
    qint64 lastFired = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && qstrcmp(watched->metaObject()->className(), "QSingleShotTimer") == 0)
            lastFired = Probe::nowNs();
        return false;
    }
};

// The main screen is complete when its route is the current page, can be seen, and none of its
// pictures or loaders is still loading.
bool mainScreenComplete(QQuickWindow *window)
{
    QQuickItem *route = DeskItems::currentPage(window);
    if (!route || route->objectName() != u"mainRoute" || !route->isVisible() || route->opacity() <= 0)
        return false;
    enum { Loading = 2 };
    for (const QString &type : {QStringLiteral("QQuickImage"), QStringLiteral("QQuickLoader")}) {
        for (QQuickItem *item : DeskItems::ofType(route, type)) {
            if (item->property("status").toInt() == Loading)
                return false;
        }
    }
    return true;
}

void tap(QQuickWindow *window, FrameClock &clock, QQuickItem *item)
{
    DeskItems::click(window, item);
    clock.waitForSwap(clock.mark());
}

// 10,000 selection changes over the five cards, a layout switch across the breakpoint every
// 50 and an access notice every 100; the growth is counted from the 500th change on, and again
// over the second half, where anything that grows with use shows and warming up no longer does.
int soak(QQuickWindow *window, FrameClock &clock)
{
    constexpr int changes = 10'000;
    constexpr int settled = 500;
    constexpr int halfway = changes / 2;
    auto *messenger = window->findChild<SnackBarMessenger *>();
    QList<QQuickItem *> cards;
    for (int i = 0; i < 5; ++i)
        cards.append(DeskItems::findItem(window, QStringLiteral("bookingCard%1").arg(i)));
    if (!messenger || cards.contains(nullptr)) {
        Probe::info(QStringLiteral("error"), QStringLiteral("the main screen is incomplete"));
        return 1;
    }
    // Notices only need to pass through their phases here, not to be read.
    messenger->setDisplayDuration(0);

    Probe::Memory base;
    Probe::Memory half;
    int switches = 0;
    int notices = 0;
    for (int i = 1; i <= changes; ++i) {
        tap(window, clock, cards.at(i % cards.size()));
        if (i % 50 == 0) {
            window->resize(switches % 2 ? 1280 : 1000, 720);
            ++switches;
            clock.waitForSwap(clock.mark());
        }
        // A quarter into each hundred the layout is wide, so the side menu is a column.
        if (i % 100 == 25) {
            const QList<QQuickItem *> entries = DeskItems::restrictedMenuEntries(window);
            if (entries.isEmpty()) {
                Probe::info(QStringLiteral("error"), QStringLiteral("no side-menu entry at change %1").arg(i));
                return 1;
            }
            tap(window, clock, entries.at(notices % entries.size()));
            ++notices;
        }
        if (i == settled || i == halfway) {
            Probe::spin(200);
            (i == settled ? base : half) = Probe::memory();
        }
    }
    // The messenger rests hidden only once its queue is empty: the next notice enters as one leaves.
    Probe::spinUntil([&] { return messenger->phase() == SnackBarMessenger::Hidden; }, 120'000);
    Probe::spin(500);
    const Probe::Memory end = Probe::memory();
    Probe::result(QStringLiteral("soak_changes"), changes);
    Probe::result(QStringLiteral("soak_switches"), switches);
    Probe::result(QStringLiteral("soak_notices"), notices);
    Probe::result(QStringLiteral("soak_rss_growth_kib"), double(end.rssKiB - base.rssKiB));
    Probe::result(QStringLiteral("soak_pss_growth_kib"), double(end.pssKiB - base.pssKiB));
    Probe::result(QStringLiteral("soak_second_half_rss_growth_kib"), double(end.rssKiB - half.rssKiB));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const qint64 start = Probe::processStartNs();
    const Probe::Options options = Probe::parseOptions(argc, argv);

    QGuiApplication app(argc, argv);
    Desk::Options deskOptions;
    deskOptions.handOverDelay = options.delayMs;
    Desk desk(deskOptions);
    FrameClock *clock = Probe::watchWindow(desk.start(), options);
    if (!clock)
        return EXIT_FAILURE;
    QQuickWindow *window = clock->window();
    // When the rest of the desk has been made behind the splash.
    qint64 deskMade = 0;
    if (auto *preparation = window->findChild<RoutePreparation *>())
        QObject::connect(preparation, &RoutePreparation::itemChanged, &app, [&] { deskMade = Probe::nowNs(); });

    if (!Probe::spinUntil([&] { return clock->swapCount() > 0; }, 30'000))
        return EXIT_FAILURE;
    Probe::info(QStringLiteral("qt_version"), QString::fromLatin1(qVersion()));
    Probe::info(QStringLiteral("scene_graph"), window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software
                                                   ? QStringLiteral("software")
                                                   : QStringLiteral("rhi"));
    Probe::reportFirstFrame(*clock, start);

    // The hand-over: from the delay's timer firing to the first frame showing the whole main
    // screen, and how late the timer fired after the delay, counted from the first frame.
    TimerStamp timers;
    app.installEventFilter(&timers);
    HandOver *handOver = nullptr;
    if (QQuickItem *splash = DeskItems::findItem(window, QStringLiteral("splashPage")))
        handOver = splash->findChild<HandOver *>();
    if (!handOver) {
        Probe::info(QStringLiteral("error"), QStringLiteral("no hand-over on the splash page"));
        return EXIT_FAILURE;
    }
    qint64 due = 0;
    qint64 handedOver = 0;
    int handOverMark = 0;
    clock->setFrameGate([window] { return mainScreenComplete(window); });
    QObject::connect(handOver, &HandOver::due, &app, [&] {
        due = timers.lastFired;
        handedOver = Probe::nowNs();
        handOverMark = clock->mark();
    });
    // What the splash costs while it only turns: from 1.5 s to 4.5 s after the first frame.
    if (options.delayMs >= 4600) {
        const qint64 first = clock->firstSwapNs();
        Probe::reportCpuShare(QStringLiteral("splash_cpu_percent"), first + 1'500'000'000, first + 4'500'000'000);
    }
    const qint64 shown = Probe::spinUntil([&] { return handOverMark > 0; }, options.delayMs + 30'000)
                             ? clock->waitForSwap(handOverMark, 30'000)
                             : 0;
    clock->setFrameGate({});
    app.removeEventFilter(&timers);
    if (!shown) {
        Probe::info(QStringLiteral("error"), QStringLiteral("the main screen was never complete"));
        return EXIT_FAILURE;
    }
    Probe::result(QStringLiteral("handover_ms"), double(shown - due) / 1e6);
    Probe::result(QStringLiteral("handover_late_ms"), double(handedOver - clock->firstSwapNs()) / 1e6 - options.delayMs);
    Probe::result(QStringLiteral("desk_made_ms"), double(deskMade - clock->firstSwapNs()) / 1e6);

    // The page transition ends, then the main screen stays.
    Probe::spinUntil([&] { return DeskItems::mainRouteAtRest(window); }, 10'000);
    Probe::spin(500);
    Probe::reportMemory();
    // The main screen at rest costs nothing: two seconds without input.
    const qint64 idleFrom = Probe::nowNs() + 500'000'000;
    Probe::reportCpuShare(QStringLiteral("idle_cpu_percent"), idleFrom, idleFrom + 2'000'000'000);

    if (options.scenario == u"soak")
        return soak(window, *clock);

    QQuickItem *first = DeskItems::findItem(window, QStringLiteral("bookingCard0"));
    QQuickItem *second = DeskItems::findItem(window, QStringLiteral("bookingCard1"));
    if (!first || !second) {
        Probe::info(QStringLiteral("error"), QStringLiteral("no booking cards"));
        return EXIT_FAILURE;
    }
    Probe::measureTaps(window, *clock, {{second}, {first}}, options.taps, QStringLiteral("select_ms"));
    return EXIT_SUCCESS;
}
