// SPDX-License-Identifier: MIT
#include "splash/handover.h"

#include "app/logging.h"
#include "scene/nextframe.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <utility>

void HandOver::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

void HandOver::setDelay(int milliseconds)
{
    if (m_delay == milliseconds)
        return;
    if (m_started) {
        qCWarning(lcHandOver) << "the hand-over delay is counting already; it stays" << m_delay << "ms";
        return;
    }
    m_delay = milliseconds;
    Q_EMIT delayChanged();
}

void HandOver::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    Q_EMIT readyChanged();
    if (m_ready && std::exchange(m_waiting, false))
        fire(this);
}

void HandOver::setTransitionRunning(bool running)
{
    if (m_transitionRunning == running)
        return;
    m_transitionRunning = running;
    Q_EMIT transitionRunningChanged();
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
    const auto fireIn = [handOver = QPointer<HandOver>(this)](qint64 milliseconds) {
        QTimer::singleShot(std::max<qint64>(milliseconds, 0), Qt::PreciseTimer, QCoreApplication::instance(),
                           [handOver] { fire(handOver); });
    };
    QQuickWindow *window = m_page ? m_page->window() : nullptr;
    if (!window) {
        fireIn(m_delay);
        return;
    }
    // The window's next frame is the first to show the page: the count starts at its swap.
    afterNextFrame(window, this, [this, fireIn](const QElapsedTimer &sinceSwap) { fireIn(m_delay - sinceSwap.elapsed()); });
}

void HandOver::fire(HandOver *handOver)
{
    if (!handOver || !handOver->m_page || !handOver->m_page->window()) {
        qCWarning(lcHandOver) << "hand-over abandoned: the splash page is no longer shown";
        return;
    }
    if (!handOver->m_ready) {
        qCInfo(lcHandOver) << "the splash's delay has ended before the desk was made; it hands over once the desk is ready";
        handOver->m_waiting = true;
        return;
    }
    Q_EMIT handOver->due();
    // From now on the page goes as soon as the transition has taken it off the screen.
    if (handOver->m_page)
        connect(handOver->m_page, &QQuickItem::visibleChanged, handOver, &HandOver::releasePageWhenAtRest);
    connect(handOver, &HandOver::transitionRunningChanged, handOver, &HandOver::releasePageWhenAtRest);
    handOver->releasePageWhenAtRest();
}

void HandOver::releasePageWhenAtRest()
{
    // The page transition hides the page when it has ended; nothing shows it again.
    if (m_releasing || !m_page || m_page->isVisible() || m_transitionRunning)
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
    afterNextFrame(window, m_page, [page = m_page](const QElapsedTimer &) { page->deleteLater(); });
}
