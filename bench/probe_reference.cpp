// SPDX-License-Identifier: MIT
// The benchmark's reference: an empty Material window, started the way the desk starts.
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
    FrameClock *clock = nullptr;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [&](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        if (options.exitAtFirstFrame)
            Probe::exitAtFirstFrame(window);
        clock = new FrameClock(window);
    });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/HarrowlaneReference/ReferenceWindow.qml")));
    if (engine.rootObjects().isEmpty() || !clock)
        return EXIT_FAILURE;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());

    if (!Probe::spinUntil([&] { return clock->swapCount() > 0; }, 30'000))
        return EXIT_FAILURE;
    Probe::reportFirstFrame(*clock, start);

    Probe::spin(500);
    Probe::reportMemory();

    QQuickItem *area = Probe::findItem(window, QStringLiteral("tapArea"));
    if (!area)
        return EXIT_FAILURE;
    // Two points far apart, so consecutive taps are never taken for a double click.
    Probe::measureTaps(window, *clock, {{area, {200, 300}}, {area, {1000, 300}}}, options.taps,
                       QStringLiteral("select_ms"));
    return EXIT_SUCCESS;
}
