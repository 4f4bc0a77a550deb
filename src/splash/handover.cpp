// SPDX-License-Identifier: MIT
#include "handover.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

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

void HandOver::setTransitionRunning(bool running)
{
    if (m_transitionRunning == running)
        return;
    m_transitionRunning = running;
    Q_EMIT transitionRunningChanged();
    releasePageWhenAtRest();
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
    startWhenShown();
}

void HandOver::startWhenShown()
{
    // The timer belongs to the application, not to the page, so it fires even if the page is gone.
    const auto startUntil = [handOver = QPointer<HandOver>(this)](QDeadlineTimer deadline) {
        QTimer::singleShot(deadline.remainingTime(), Qt::PreciseTimer, QCoreApplication::instance(),
                           [handOver] { fire(handOver); });
    };
    QQuickWindow *window = m_page ? m_page->window() : nullptr;
    if (!window) {
        startUntil(QDeadlineTimer(s_delay, Qt::PreciseTimer));
        return;
    }
    // The window's next frame is the first to show the page: the count starts at its swap, which
    // may be on the render thread, while the GUI thread is still busy with what follows it.
    auto deadline = std::make_shared<QDeadlineTimer>();
    connect(window, &QQuickWindow::frameSwapped, this, [deadline] { *deadline = QDeadlineTimer(s_delay, Qt::PreciseTimer); },
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    connect(window, &QQuickWindow::frameSwapped, this, [deadline, startUntil] { startUntil(*deadline); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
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
    handOver->m_handedOver = true;
    Q_EMIT handOver->due();
    if (handOver->m_page)
        connect(handOver->m_page, &QQuickItem::visibleChanged, handOver, &HandOver::releasePageWhenAtRest);
    handOver->releasePageWhenAtRest();
}

void HandOver::releasePageWhenAtRest()
{
    // The page transition hides the page when it has ended; nothing shows it again.
    if (!m_handedOver || m_releasing || !m_page || m_page->isVisible() || m_transitionRunning)
        return;
    m_releasing = true;
    QQuickWindow *window = m_page->window();
    if (!window) {
        m_page->deleteLater();
        return;
    }
    // Not before the frame that ends the transition is drawn: the software scene graph, asked to
    // draw that frame with the page's items gone, leaves the next page as the transition's last
    // step but one showed it, a 256th short of opaque.
    connect(window, &QQuickWindow::frameSwapped, m_page.data(), [page = m_page] {
        if (page)
            page->deleteLater();
    }, static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
}
