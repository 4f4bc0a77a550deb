// SPDX-License-Identifier: MIT
#include "handover.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcHandOver, "harrowlane.splash")

namespace {
int s_delay = HandOver::defaultDelay;
}

void HandOver::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

int HandOver::delay() const
{
    return s_delay;
}

void HandOver::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    Q_EMIT readyChanged();
    if (m_ready && m_waiting) {
        m_waiting = false;
        Q_EMIT waitingChanged();
        fire(this);
    }
}

void HandOver::setDelayForTesting(int milliseconds)
{
    s_delay = milliseconds;
}

void HandOver::componentComplete()
{
    if (m_started)
        return;
    m_started = true;
    // The timer belongs to the application, not to the page, so it fires even if the page is gone.
    QTimer::singleShot(s_delay, QCoreApplication::instance(),
                       [handOver = QPointer<HandOver>(this)] { fire(handOver); });
}

void HandOver::fire(HandOver *handOver)
{
    if (!handOver || !handOver->m_page || !handOver->m_page->window()) {
        qCWarning(lcHandOver) << "hand-over abandoned: the splash page is no longer shown";
        return;
    }
    if (!handOver->m_ready) {
        handOver->m_waiting = true;
        Q_EMIT handOver->waitingChanged();
        return;
    }
    Q_EMIT handOver->due();
}
