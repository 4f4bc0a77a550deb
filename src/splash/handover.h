// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The splash page's one-shot delay before it hands over to the main screen. It counts from the
// first frame on screen that shows the page, on a precise timer, and is never cancelled: when it
// ends while the page is still in a window and the next page is ready, due() is emitted once; if
// the page has left the window or is gone by then, the hand-over is abandoned with a console
// message. A next page that is not ready when the delay ends (still being made on a slow machine)
// holds due() back until it is. Once handed over, the page is released when the page transition
// has ended and a frame without the page is on screen.
class HandOver : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The page that hands over.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged FINAL)
    // How long the page shows, in milliseconds; set before the page is complete.
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged FINAL)
    // Whether the next page is there to hand over to.
    Q_PROPERTY(bool ready READ isReady WRITE setReady NOTIFY readyChanged FINAL)
    // Whether the view that holds the page is still moving between pages; the page is released
    // only once it has come to rest.
    Q_PROPERTY(bool transitionRunning READ isTransitionRunning WRITE setTransitionRunning NOTIFY transitionRunningChanged FINAL)

public:
    static constexpr int defaultDelay = 5000;

    using QObject::QObject;

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    int delay() const { return m_delay; }
    void setDelay(int milliseconds);
    bool isReady() const { return m_ready; }
    void setReady(bool ready);
    bool isTransitionRunning() const { return m_transitionRunning; }
    void setTransitionRunning(bool running);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void pageChanged();
    void delayChanged();
    void readyChanged();
    void transitionRunningChanged();
    // The delay has passed, counted from the page's first frame on screen, and the next page is ready.
    void due();

private:
    void startWhenShown();
    static void fire(HandOver *handOver);
    void releasePageWhenAtRest();

    QPointer<QQuickItem> m_page;
    int m_delay = defaultDelay;
    bool m_started = false;
    bool m_ready = true;
    // The delay has ended before the next page was ready.
    bool m_waiting = false;
    bool m_transitionRunning = false;
    bool m_releasing = false;
};
