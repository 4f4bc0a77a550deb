// SPDX-License-Identifier: MIT
#include "windowservice.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QQuickWindow>

// Collects requests for a window's title, minimum size and icon and applies them together in one
// queued pass. A newer request replaces the pending one of its kind, and scheduleApply() holds
// everything back until attach() has been called. apply() then uses and clears what is pending and
// emits requestsSettled(), whether or not there was a window.
Q_LOGGING_CATEGORY(lcWindow, "harrowlane.window")

namespace {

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

void WindowService::requestIcon(const QIcon &icon)
{
    m_icon = icon;
    scheduleApply();
}

void WindowService::attach(QWindow *window)
{
    m_window = window;
    // Set even for a null window, so that pending requests are then reported and dropped instead
    // of waiting.
    m_attached = true;
    scheduleApply();
}

void WindowService::applyIcon(const QIcon &icon)
{
    // Holds its own copy of the icon, since it may run after apply() has reset m_icon.
    const auto setIcon = [window = m_window, icon] {
        if (window)
            window->setIcon(icon);
    };
    // frameSwapped can come from the render thread, so the queued connection brings the call back
    // to this object's thread; single-shot limits it to one frame. The icon may therefore be set
    // after requestsSettled().
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(m_window.data()))
        connect(quickWindow, &QQuickWindow::frameSwapped, this, setIcon,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    else
        setIcon();
}

void WindowService::scheduleApply()
{
    // One queued pass serves the requests made before it runs, so a second is not posted.
    if (!m_attached || m_applyScheduled || (!m_title && !m_minimumSize && !m_icon))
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
        if (m_icon)
            qCWarning(lcWindow) << "could not set the window icon: there is no window";
    } else {
        if (m_icon)
            applyIcon(*m_icon);
        if (m_title)
            m_window->setTitle(*m_title);
        if (m_minimumSize && platformManagesWindows()) {
            m_window->setMinimumSize(*m_minimumSize);
            if (m_window->minimumSize() != *m_minimumSize)
                qCWarning(lcWindow) << "the window refused the minimum size" << *m_minimumSize;
        }
    }
    // Cleared before the signal, so a request made by a directly connected slot survives and
    // schedules a new pass.
    m_title.reset();
    m_minimumSize.reset();
    m_icon.reset();
    Q_EMIT requestsSettled();
}
