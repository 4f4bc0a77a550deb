// SPDX-License-Identifier: MIT
#include "accessibility/accessibletextedits.h"

#include <QAccessible>

#include <algorithm>

// Works out what typing changed by comparing the field's new text with the stored one, then sends
// one insert, remove or update event. setText() moves that stored baseline without sending an
// accessibility event.
void AccessibleTextEdits::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
}

void AccessibleTextEdits::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

AccessibleTextEdits::Edit AccessibleTextEdits::difference(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    // Two different characters can share a high surrogate; stepping back puts the whole pair into
    // the edit.
    if (prefix > 0 && before.at(prefix - 1).isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    // The bound keeps the suffix from overlapping the prefix: "aaa" to "aa" gives prefix 2 and
    // suffix 0, so one "a" removed at 2.
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    if (suffix > 0 && after.at(after.size() - suffix).isLowSurrogate())
        --suffix;
    return {prefix, before.mid(prefix, before.size() - prefix - suffix), after.mid(prefix, after.size() - prefix - suffix)};
}

void AccessibleTextEdits::edited(const QString &text)
{
    // Measured before setText() replaces m_text, or both sides would be equal. The baseline moves
    // even without an item.
    const Edit edit = difference(m_text, text);
    setText(text);
    if (!m_item || (edit.removed.isEmpty() && edit.inserted.isEmpty()))
        return;
    const int position = int(edit.position);
    if (edit.removed.isEmpty()) {
        QAccessibleTextInsertEvent event(m_item, position, edit.inserted);
        QAccessible::updateAccessibility(&event);
    } else if (edit.inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(m_item, position, edit.removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(m_item, position, edit.removed, edit.inserted);
        QAccessible::updateAccessibility(&event);
    }
}
