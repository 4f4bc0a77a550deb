// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <QString>
#include <QWindow>

#include <optional>

// One-way requests to the desktop window: its caption and its minimum size. Requests may be
// made before the window exists; each is applied on the event loop once a window is attached,
// and nothing waits for it. A request that cannot be applied is reported on the console only.
// Headless platforms have no window manager to hold a minimum size, so there it is not sent.
class WindowService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void requestTitle(const QString &title);
    void requestMinimumSize(QSize size);
    // The window's icon, made by `makeIcon` once a Qt Quick window's first frame is on screen:
    // decoding every drawn size is work the first frame need not wait for.
    void requestIcon(std::function<QIcon()> makeIcon);

    // The window the requests go to; pending requests are applied to it on the event loop.
    void attach(QWindow *window);

Q_SIGNALS:
    // Emitted after a request was applied (or found impossible to apply).
    void requestsSettled();

private:
    void scheduleApply();
    void apply();
    void applyIcon(std::function<QIcon()> makeIcon);

    QPointer<QWindow> m_window;
    bool m_attached = false;
    bool m_applyScheduled = false;
    std::optional<QString> m_title;
    std::optional<QSize> m_minimumSize;
    std::function<QIcon()> m_makeIcon;
};
