// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QQueue>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Shows short notices at the bottom of the window one after another, the access notice among
// them. Every request is queued and shown in turn, for the Material display time; nothing is
// dropped or replaced. The view follows `phase` and animates between the phases with the
// durations given here.
class SnackBarMessenger : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged FINAL)
    // Whether any notice has been requested so far: until then a view need not be built.
    Q_PROPERTY(bool requested READ wasRequested NOTIFY requestedChanged FINAL)
    // How long each notice stays fully shown, in milliseconds.
    Q_PROPERTY(int displayDuration READ displayDuration WRITE setDisplayDuration NOTIFY displayDurationChanged FINAL)
    Q_PROPERTY(int enterDuration READ enterDuration CONSTANT FINAL)

public:
    enum Phase {
        Hidden,
        Entering,
        Shown,
        Leaving,
    };
    Q_ENUM(Phase)

    static constexpr int defaultDisplayDuration = 4000;

    explicit SnackBarMessenger(QObject *parent = nullptr);

    QString text() const { return m_text; }
    Phase phase() const { return m_phase; }
    bool wasRequested() const { return m_requested; }
    int displayDuration() const { return m_displayDuration; }
    void setDisplayDuration(int milliseconds);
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
    void displayDurationChanged();

private:
    void advance();
    void setPhase(Phase phase, int durationMs);

    QQueue<QString> m_pending;
    QString m_text;
    Phase m_phase = Hidden;
    bool m_requested = false;
    int m_displayDuration = defaultDisplayDuration;
    QTimer m_timer;
};
