// SPDX-License-Identifier: MIT
// The desk itself, started exactly as main.cpp starts it, with the benchmark's clocks attached.
#include "app/desk.h"
#include "deskitems.h"
#include "notices/snackbarmessenger.h"
#include "probe.h"
#include "splash/handover.h"
#include "splash/routepreparation.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(HarrowlanePlugin)

namespace {

// The main screen is complete when its route is the current page, can be seen, and none of its
// pictures or loaders is still loading.
bool mainScreenComplete(QQuickWindow *window)
{
    QQuickItem *route = DeskItems::currentPage(window);
    return route && route->objectName() == u"mainRoute" && route->isVisible() && route->opacity() > 0
           && !Probe::loading(route);
}

void tap(QQuickWindow *window, FrameClock &clock, QQuickItem *item)
{
    DeskItems::click(window, item);
    clock.waitForSwap(clock.mark());
}

// 10,000 selection changes over the five cards, a layout switch across the breakpoint every
// 50 and an access notice every 100 where the last has gone; the growth is counted from the
// 500th change on, and again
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
        // A quarter into each hundred the layout is wide, so the side menu is a column; a notice is
        // asked for there once the last has gone, as a user who reads each one would.
        if (i % 100 == 25 && messenger->phase() == SnackBarMessenger::Hidden) {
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

// Forty pastes of a megabyte of text into the reply field, each taken out again with select-all
// and delete, as a user does who pasted the wrong thing. The text is on the clipboard before the
// count starts, put there by the desk itself or, on X11, held by another program, so that each
// paste comes through the X server; RSS is read then, halfway and after the last cycle, with the
// field empty again.
int pasteSoak(QQuickWindow *window, FrameClock &clock, bool heldElsewhere)
{
    constexpr int cycles = 40;
    constexpr qsizetype pasted = 1'000'000;
    QQuickItem *field = DeskItems::findItem(window, QStringLiteral("replyField"));
    if (!field) {
        Probe::info(QStringLiteral("error"), QStringLiteral("no reply field"));
        return 1;
    }
    // One long line of words, as text copied from a document.
    const QString sentence = QStringLiteral("Please confirm the booking of the apartment for the dates below. ");
    QString text;
    text.reserve(pasted + sentence.size());
    while (text.size() < pasted)
        text += sentence;
    text.truncate(pasted);
    if (!heldElsewhere)
        QGuiApplication::clipboard()->setText(text);
    text = QString(); // the clipboard holds the only copy
    const auto length = [field] { return field->property("length").toInt(); };
    // The field takes what fits its maximum length, as it does from a keyboard.
    const int kept = int(std::min<qsizetype>(pasted, field->property("maximumLength").toInt()));

    DeskItems::click(window, field);
    clock.waitForSwap(clock.mark());
    if (!field->hasActiveFocus()) {
        Probe::info(QStringLiteral("error"), QStringLiteral("the reply field took no focus"));
        return 1;
    }
    Probe::spin(200);
    const Probe::Memory start = Probe::memory();
    Probe::Memory half;
    for (int i = 1; i <= cycles; ++i) {
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        clock.waitForSwap(clock.mark());
        if (length() != kept) {
            Probe::info(QStringLiteral("error"), QStringLiteral("paste %1 left %2 characters").arg(i).arg(length()));
            return 1;
        }
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Delete);
        clock.waitForSwap(clock.mark());
        if (length() != 0) {
            Probe::info(QStringLiteral("error"), QStringLiteral("delete %1 left %2 characters").arg(i).arg(length()));
            return 1;
        }
        if (i == cycles / 2) {
            Probe::spin(200);
            half = Probe::memory();
        }
    }
    Probe::spin(500);
    const Probe::Memory end = Probe::memory();
    Probe::result(QStringLiteral("paste_cycles"), cycles);
    Probe::result(QStringLiteral("paste_bytes"), double(pasted));
    Probe::result(QStringLiteral("paste_kept_characters"), kept);
    Probe::result(QStringLiteral("paste_rss_start_kib"), double(start.rssKiB));
    Probe::result(QStringLiteral("paste_rss_half_kib"), double(half.rssKiB));
    Probe::result(QStringLiteral("paste_rss_end_kib"), double(end.rssKiB));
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

    // The hand-over: from the end of the delay, counted as the desk counts it from the swap of the
    // first frame, to the first frame showing the whole main screen; and when, after the delay,
    // the desk acted on it.
    HandOver *handOver = nullptr;
    if (QQuickItem *splash = DeskItems::findItem(window, QStringLiteral("splashPage")))
        handOver = splash->findChild<HandOver *>();
    if (!handOver) {
        Probe::info(QStringLiteral("error"), QStringLiteral("no hand-over on the splash page"));
        return EXIT_FAILURE;
    }
    const qint64 due = clock->firstSwapNs() + qint64(options.delayMs) * 1'000'000;
    qint64 handedOver = 0;
    int handOverMark = 0;
    clock->setFrameGate([window] { return mainScreenComplete(window); });
    QObject::connect(handOver, &HandOver::due, &app, [&] {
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
    if (options.scenario == u"paste")
        return pasteSoak(window, *clock, options.clipboardHeldElsewhere);

    QQuickItem *first = DeskItems::findItem(window, QStringLiteral("bookingCard0"));
    QQuickItem *second = DeskItems::findItem(window, QStringLiteral("bookingCard1"));
    if (!first || !second) {
        Probe::info(QStringLiteral("error"), QStringLiteral("no booking cards"));
        return EXIT_FAILURE;
    }
    Probe::measureTaps(window, *clock, {{second}, {first}}, options.taps, QStringLiteral("select_ms"));
    if (options.resize)
        Probe::measureResize(window, *clock, QStringLiteral("resize_ms"));
    return EXIT_SUCCESS;
}
