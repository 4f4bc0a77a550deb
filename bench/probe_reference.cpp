// SPDX-License-Identifier: MIT
// The benchmark's reference: an empty Material window, started the way the desk starts.
#include "deskitems.h"
#include "probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    const qint64 start = Probe::processStartNs();
    const Probe::Options options = Probe::parseOptions(argc, argv);

    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    const QUrl url(QStringLiteral("qrc:/qt/qml/HarrowlaneReference/ReferenceWindow.qml"));
    FrameClock *clock = Probe::loadWindow(engine, url, options);
    if (!clock)
        return EXIT_FAILURE;
    QQuickWindow *window = clock->window();

    if (!Probe::spinUntil([&] { return clock->swapCount() > 0; }, 30'000))
        return EXIT_FAILURE;
    Probe::reportFirstFrame(*clock, start);
    // Idling as long as the desk's splash is measured, from 1.5 s to 4.5 s after the first frame.
    const qint64 first = clock->firstSwapNs();
    Probe::reportCpuShare(QStringLiteral("splash_cpu_percent"), first + 1'500'000'000, first + 4'500'000'000);

    Probe::spin(500);
    Probe::reportMemory();
    const qint64 idleFrom = Probe::nowNs() + 500'000'000;
    Probe::reportCpuShare(QStringLiteral("idle_cpu_percent"), idleFrom, idleFrom + 2'000'000'000);

    QQuickItem *area = DeskItems::findItem(window, QStringLiteral("tapArea"));
    if (!area)
        return EXIT_FAILURE;
    // Two points far apart, so consecutive taps are never taken for a double click.
    Probe::measureTaps(window, *clock, {{area, {200, 300}}, {area, {1000, 300}}}, options.taps,
                       QStringLiteral("select_ms"));
    if (options.resize)
        Probe::measureResize(window, *clock, QStringLiteral("resize_ms"));
    return EXIT_SUCCESS;
}
