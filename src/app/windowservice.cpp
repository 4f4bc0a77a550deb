// SPDX-License-Identifier: MIT
#include "windowservice.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QQuickWindow>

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

void WindowService::requestIcon(std::function<QIcon()> makeIcon)
{
    m_makeIcon = std::move(makeIcon);
    scheduleApply();
}

void WindowService::attach(QWindow *window)
{
    m_window = window;
    m_attached = true;
    scheduleApply();
}

void WindowService::applyIcon(std::function<QIcon()> makeIcon)
{
    const auto setIcon = [window = m_window, makeIcon = std::move(makeIcon)] {
        if (window)
            window->setIcon(makeIcon());
    };
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(m_window.data()))
        connect(quickWindow, &QQuickWindow::frameSwapped, this, setIcon,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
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
            m_window->setMinimumSize(*m_minimumSize);
            if (m_window->minimumSize() != *m_minimumSize)
                qCWarning(lcWindow) << "the window refused the minimum size" << *m_minimumSize;
        }
    }
    m_title.reset();
    m_minimumSize.reset();
    m_makeIcon = nullptr;
    Q_EMIT requestsSettled();
}
