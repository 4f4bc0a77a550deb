// SPDX-License-Identifier: MIT
#include "notices/snackbarmessenger.h"

SnackBarMessenger::SnackBarMessenger(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarMessenger::advance);
}

void SnackBarMessenger::setDisplayDuration(int milliseconds)
{
    if (milliseconds == m_displayDuration)
        return;
    m_displayDuration = milliseconds;
    Q_EMIT displayDurationChanged();
}

void SnackBarMessenger::show(const QString &text)
{
    m_pending.enqueue(text);
    if (!m_requested) {
        m_requested = true;
        Q_EMIT requestedChanged();
    }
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
        setPhase(Shown, m_displayDuration);
        break;
    case Shown:
        setPhase(Leaving, exitDuration());
        break;
    case Leaving:
        setPhase(Hidden, 0);
        advance();
        break;
    }
}

void SnackBarMessenger::setPhase(Phase phase, int durationMs)
{
    m_phase = phase;
    Q_EMIT phaseChanged();
    if (phase != Hidden)
        m_timer.start(durationMs);
}
