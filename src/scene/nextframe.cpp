// SPDX-License-Identifier: MIT
#include "scene/nextframe.h"

#include <QMetaObject>
#include <QQuickWindow>

#include <memory>

void afterNextFrame(QQuickWindow *window, QObject *context, std::function<void(const QElapsedTimer &sinceSwap)> action)
{
    // The render loop may run on its own thread: there the frame is synchronised while the GUI
    // thread waits, and swapped on, so the swap is stamped where it happens.
    auto run = std::make_shared<std::function<void(const QElapsedTimer &)>>(std::move(action));
    const auto direct = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection);
    QObject::connect(window, &QQuickWindow::beforeSynchronizing, context, [window, context, run, direct] {
        QObject::connect(window, &QQuickWindow::frameSwapped, context, [context, run] {
            QElapsedTimer sinceSwap;
            sinceSwap.start();
            QMetaObject::invokeMethod(context, [run, sinceSwap] { (*run)(sinceSwap); }, Qt::QueuedConnection);
        }, direct);
    }, direct);
    window->update();
}
