// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <QString>
#include <QWindow>

#include <optional>

class QScreen;

// One-way requests to the desktop window: its caption and its minimum size. Requests may be
// made before the window exists; each is applied on the event loop once a window is attached,
// and nothing waits for it. A caption asked for before the window is shown goes with it the
// first time it is shown. A request that cannot be applied is reported on the console only.
// Headless platforms have no window manager to hold a minimum size, so there it is not sent.
// The minimum size is held to what the window's screen has room for, frame included (on Wayland,
// what the compositor gives a maximised window there), and asked again whenever that room changes; a window larger than that room is brought inside it. A
// screen with less room than any a person looks at (a remote desktop's X server before its first
// client connects reports none) is no measure: there the window keeps the size it asked for, and
// fits once a real screen takes its place.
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

    // The largest window, in logical pixels, that fits a screen's `available` area (panels
    // left out) with a window frame of `frame` around it, at `devicePixelRatio`; none where the
    // screen has less room than any a person looks at (320 x 240).
    static std::optional<QSize> roomOnScreen(QSize available, QMargins frame, qreal devicePixelRatio);

private:
    void scheduleApply();
    void apply();
    void applyIcon(std::function<QIcon()> makeIcon);
    void followWindow();
    void followScreen();
    void measureCompositorArea();
    void fitToScreen();

    QPointer<QWindow> m_window;
    bool m_attached = false;
    bool m_applyScheduled = false;
    std::optional<QString> m_title;
    std::optional<QSize> m_minimumSize;
    std::function<QIcon()> m_makeIcon;

    // The minimum size asked for, kept so it can be fitted again to a changed screen.
    std::optional<QSize> m_standingMinimum;
    bool m_fitted = false; // the minimum size has been fitted to the window's present screen
    std::optional<QSize> m_room; // the room the minimum size was last fitted to; none: no room
    // On Wayland, what the compositor gives a maximised window on the present screen.
    std::optional<QSize> m_compositorArea;
    QList<QMetaObject::Connection> m_windowWatch;
    QList<QMetaObject::Connection> m_screenWatch;
};
