// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>

#include <functional>

class QObject;
class QQuickWindow;

// Runs `action` once on the GUI thread after `window` has swapped the next frame synchronised
// from now on: by then what the scene holds now is on screen. The action is told how long ago
// that swap was, since a threaded render loop swaps while the GUI thread is busy with other work.
// Nothing runs if `context` is gone first.
void afterNextFrame(QQuickWindow *window, QObject *context, std::function<void(const QElapsedTimer &sinceSwap)> action);
