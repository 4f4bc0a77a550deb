// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QAbstractAnimation>
#include <QQueue>
#include <QtQml/qqmlregistration.h>

// Shows short notices at the bottom of the window one after another, the access notice among
// them. Every request is queued and shown in turn, for the Material display time; nothing is
// dropped or replaced. The view follows `phase` and animates between the phases with the
// durations given here; the phases are timed on the same animation clock as the view's
// transitions, so a notice never leaves before it has fully entered, however busy the machine.
class SnackBarMessenger : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged FINAL)
    // Whether any notice has been requested so far: until then a view need not be built.
    Q_PROPERTY(bool requested READ wasRequested NOTIFY requestedChanged FINAL)
    Q_PROPERTY(int enterDuration READ enterDuration CONSTANT FINAL)

public:
    enum Phase {
        Hidden,
        Entering,
        Shown,
        Leaving,
    };
    Q_ENUM(Phase)

    // How long each notice stays fully shown, in milliseconds.
    static constexpr int displayDuration = 4000;

    explicit SnackBarMessenger(QObject *parent = nullptr);

    QString text() const { return m_text; }
    Phase phase() const { return m_phase; }
    bool wasRequested() const { return m_requested; }
    static constexpr int enterDuration() { return 250; }
    static constexpr int exitDuration() { return 250; }

    // Queues one notice; it is shown once every notice requested before it has left.
    Q_INVOKABLE void show(const QString &text);
    // Queues the answer to a section the signed-in user may not open.
    Q_INVOKABLE void showAccessNotice() { show(accessNoticeText()); }
    static QString accessNoticeText() { return tr("Admin Access Only"); }

Q_SIGNALS:
    void textChanged();
    void phaseChanged();
    void requestedChanged();

private:
    void advance();
    void setPhase(Phase phase, int durationMs);

    QQueue<QString> m_pending;
    QString m_text;
    Phase m_phase = Hidden;
    bool m_requested = false;
    // The time of the current phase, counted by the animation clock as a running transition is:
    // a pause animation would be counted by the wall clock whenever no other animation runs.
    class PhaseTime : public QAbstractAnimation
    {
    public:
        int duration() const override { return m_duration; }
        void setDuration(int milliseconds) { m_duration = milliseconds; }

    protected:
        void updateCurrentTime(int) override { }

    private:
        int m_duration = 0;
    };
    PhaseTime m_phaseTime;
};
