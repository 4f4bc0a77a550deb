// SPDX-License-Identifier: MIT
#include "notices/snackbarmessenger.h"

// Runs queued notices through a cycle of timed phases. show() adds to the queue and starts the
// cycle if it is idle; after that the end of each phase timer calls advance(), which sets the next
// phase and restarts the timer.
SnackBarMessenger::SnackBarMessenger(QObject *parent)
    : QObject(parent)
{
    connect(&m_phaseTime, &QAbstractAnimation::finished, this, &SnackBarMessenger::advance);
}

void SnackBarMessenger::show(const QString &text)
{
    m_pending.enqueue(text);
    if (!m_requested) {
        m_requested = true;
        Q_EMIT requestedChanged();
    }
    // In any other phase the running timer reaches the queue by itself; advancing here would cut
    // the current phase short.
    if (m_phase == Hidden)
        advance();
}

// Steps one notice through entering, shown and leaving, then takes the next from the queue.
void SnackBarMessenger::advance()
{
    switch (m_phase) {
    case Hidden:
        if (m_pending.isEmpty())
            return;
        m_text = m_pending.dequeue();
        Q_EMIT textChanged();
        setPhase(Entering, enterDuration());
        break;
    case Entering:
        setPhase(Shown, displayDuration);
        break;
    case Shown:
        setPhase(Leaving, exitDuration());
        break;
    case Leaving:
        setPhase(Hidden, 0);
        // Hidden has no timer to move it on, so the next notice is taken directly; with an empty
        // queue the cycle stops here until show() is called.
        advance();
        break;
    }
}

void SnackBarMessenger::setPhase(Phase phase, int durationMs)
{
    m_phase = phase;
    Q_EMIT phaseChanged();
    if (phase != Hidden) {
        m_phaseTime.setDuration(durationMs);
        m_phaseTime.start();
    }
}
