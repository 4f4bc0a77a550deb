// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

// What screen readers are told while it lives: every accessibility event the desk, or Qt for it,
// sends, taken where the platform's bridge would take it and pass it on, with the platform's
// accessibility on as while a screen reader listens. One at a time.
class AccessibilityEvents
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::State changedStates{}; // for a state change
        int position = -1;                  // for a text edit
        QString removed;
        QString inserted;
    };

    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents &) = delete;
    AccessibilityEvents &operator=(const AccessibilityEvents &) = delete;

    const QList<Event> &events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    static void record(QAccessibleEvent *event)
    {
        // An object being destroyed is no longer one to point at.
        Event heard{event->type(), event->type() == QAccessible::ObjectDestroyed ? nullptr : event->object(), {}, -1,
                    {}, {}};
        switch (event->type()) {
        case QAccessible::StateChanged:
            heard.changedStates = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
            break;
        case QAccessible::TextInserted: {
            const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
            heard.position = insert->changePosition();
            heard.inserted = insert->textInserted();
            break;
        }
        case QAccessible::TextRemoved: {
            const auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
            heard.position = remove->changePosition();
            heard.removed = remove->textRemoved();
            break;
        }
        case QAccessible::TextUpdated: {
            const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
            heard.position = update->changePosition();
            heard.removed = update->textRemoved();
            heard.inserted = update->textInserted();
            break;
        }
        default:
            break;
        }
        s_current->m_events.append(heard);
    }

    static inline AccessibilityEvents *s_current = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
    QList<Event> m_events;
};
