// SPDX-License-Identifier: MIT
#include "app/windowservice.h"

#include "app/logging.h"
#if defined(HARROWLANE_WITH_WAYLAND)
#include "app/waylandworkarea.h"
#endif
#include "scene/nextframe.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The smallest screen area, in logical pixels, that a window is fitted to: QVGA, smaller than any
// screen a desktop runs on.
constexpr QSize smallestScreen{320, 240};

// Headless platforms have no window manager to hold a window to a minimum size.
bool platformManagesWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

} // namespace

void WindowService::requestTitle(const QString &title)
{
    m_title = title;
    scheduleApply();
}

void WindowService::requestMinimumSize(QSize size)
{
    m_minimumSize = size;
    scheduleApply();
}

std::optional<QSize> WindowService::roomOnScreen(QSize available, QMargins frame, qreal devicePixelRatio)
{
    if (available.width() < smallestScreen.width() || available.height() < smallestScreen.height())
        return std::nullopt;
    QSize room = available.shrunkBy(frame);
    // At a fractional ratio the screen's size and the frame's two sides reach us rounded to
    // logical pixels, each by up to half a pixel: keep two pixels in hand so that the window,
    // frame included, still fits in device pixels.
    if (devicePixelRatio != std::round(devicePixelRatio))
        room -= QSize(2, 2);
    return room.expandedTo(QSize(0, 0));
}

void WindowService::requestIcon(std::function<QIcon()> makeIcon)
{
    m_makeIcon = std::move(makeIcon);
    scheduleApply();
}

void WindowService::attach(QWindow *window)
{
    for (const auto &connection : std::as_const(m_windowWatch))
        disconnect(connection);
    m_windowWatch.clear();
    m_fitted = false;
    m_window = window;
    m_attached = true;
    // A window not yet shown takes its caption with it when it is first shown, so a task bar
    // never reads the application's name first; only a string is stored, nothing waits.
    if (m_window && m_title && !m_window->isVisible())
        m_window->setTitle(*std::exchange(m_title, std::nullopt));
    if (m_standingMinimum) {
        followWindow();
        QMetaObject::invokeMethod(this, &WindowService::fitToScreen, Qt::QueuedConnection);
    }
    scheduleApply();
}

void WindowService::applyIcon(std::function<QIcon()> makeIcon)
{
    const auto setIcon = [window = m_window, makeIcon = std::move(makeIcon)] {
        if (window)
            window->setIcon(makeIcon());
    };
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(m_window.data()))
        afterNextFrame(quickWindow, this, [setIcon](const QElapsedTimer &) { setIcon(); });
    else
        setIcon();
}

void WindowService::scheduleApply()
{
    if (!m_attached || m_applyScheduled || (!m_title && !m_minimumSize && !m_makeIcon))
        return;
    m_applyScheduled = true;
    QMetaObject::invokeMethod(this, &WindowService::apply, Qt::QueuedConnection);
}

void WindowService::apply()
{
    m_applyScheduled = false;
    if (!m_window) {
        if (m_title)
            qCWarning(lcWindow) << "could not set the window title: there is no window";
        if (m_minimumSize)
            qCWarning(lcWindow) << "could not set the minimum window size: there is no window";
        if (m_makeIcon)
            qCWarning(lcWindow) << "could not set the window icon: there is no window";
    } else {
        if (m_makeIcon)
            applyIcon(std::move(m_makeIcon));
        if (m_title)
            m_window->setTitle(*m_title);
        if (m_minimumSize && platformManagesWindows()) {
            if (!m_standingMinimum)
                followWindow();
            m_standingMinimum = m_minimumSize;
            m_fitted = false;
            fitToScreen();
        }
    }
    m_title.reset();
    m_minimumSize.reset();
    m_makeIcon = nullptr;
}

// The room on screen changes when the window moves to another screen, when that screen's
// geometry or panels change, and when the window manager puts a frame around the window (on X11
// it does so after the window is shown, and moves or resizes the window as it does).
void WindowService::followWindow()
{
    if (!m_window)
        return;
    const auto refit = [this] { fitToScreen(); };
    m_windowWatch = {
        connect(m_window, &QWindow::screenChanged, this, [this] { followScreen(); fitToScreen(); }),
        connect(m_window, &QWindow::xChanged, this, refit),
        connect(m_window, &QWindow::yChanged, this, refit),
        connect(m_window, &QWindow::widthChanged, this, refit),
        connect(m_window, &QWindow::heightChanged, this, refit),
    };
    followScreen();
}

void WindowService::followScreen()
{
    for (const auto &connection : std::as_const(m_screenWatch))
        disconnect(connection);
    m_screenWatch.clear();
    QScreen *screen = m_window ? m_window->screen() : nullptr;
    if (!screen)
        return;
    measureCompositorArea();
    const auto refit = [this] {
        measureCompositorArea();
        fitToScreen();
    };
    m_screenWatch = {
        connect(screen, &QScreen::geometryChanged, this, refit),
        connect(screen, &QScreen::availableGeometryChanged, this, refit),
    };
}

// A Wayland screen's free area is the whole screen, panels included: the compositor alone knows
// what its panels keep, and says so only as the size it gives a maximised window.
void WindowService::measureCompositorArea()
{
    m_compositorArea.reset();
#if defined(HARROWLANE_WITH_WAYLAND)
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return;
    m_compositorArea = WaylandWorkArea::maximisedSize();
    qCInfo(lcWindow) << "the compositor gives a maximised window" << m_compositorArea.value_or(QSize());
#endif
}

void WindowService::fitToScreen()
{
    if (!m_window || !m_standingMinimum || !m_window->screen())
        return;
    const QScreen *screen = m_window->screen();
    const QMargins frame = m_window->frameMargins();
    const QSize available = m_compositorArea ? m_compositorArea->boundedTo(screen->availableGeometry().size())
                                             : screen->availableGeometry().size();
    const std::optional<QSize> room = roomOnScreen(available, frame, m_window->devicePixelRatio());
    if (m_fitted && room == m_room)
        return;
    m_fitted = true;
    m_room = room;

    if (!room) {
        qCInfo(lcWindow).nospace().noquote()
            << "the screen " << screen->name() << " has no room (" << available.width() << " x " << available.height()
            << "): the window keeps its own size until a screen with room takes its place";
        m_window->setMinimumSize(*m_standingMinimum);
        return;
    }
    const QSize minimum = m_standingMinimum->boundedTo(*room);
    m_window->setMinimumSize(minimum);
    if (m_window->minimumSize() != minimum)
        qCWarning(lcWindow) << "the window refused the minimum size" << minimum;

    // A window larger than its room is made to fit and brought inside the screen's free area;
    // a maximised, full-screen or minimised window is the window manager's to size.
    if (m_window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QSize fitted = m_window->size().boundedTo(*room);
    if (fitted == m_window->size())
        return;
    m_window->resize(fitted);
    const QRect area = screen->availableGeometry();
    const QRect outer(m_window->framePosition(), fitted.grownBy(frame));
    const QPoint inside(std::clamp(outer.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                        std::clamp(outer.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (inside != outer.topLeft())
        m_window->setFramePosition(inside);
}
