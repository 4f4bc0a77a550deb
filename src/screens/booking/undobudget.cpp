// SPDX-License-Identifier: MIT
#include "screens/booking/undobudget.h"

#include "accessibility/accessibletextedits.h"

#include <limits>

void UndoBudget::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    m_edited = 0;
    Q_EMIT itemChanged();
}

void UndoBudget::setText(const QString &text)
{
    if (m_text == text)
        return;
    // Set by the program: the field has started its history anew.
    m_text = text;
    m_edited = 0;
    Q_EMIT textChanged();
}

void UndoBudget::edited(const QString &text)
{
    const AccessibleTextEdits::Edit edit = AccessibleTextEdits::difference(m_text, text);
    m_text = text;
    m_edited += edit.removed.size() + edit.inserted.size();
    Q_EMIT textChanged();
    if (m_edited > budget && !m_dropping && m_item) {
        // Once the field has finished the edit it is reporting.
        m_dropping = true;
        QMetaObject::invokeMethod(this, &UndoBudget::dropHistory, Qt::QueuedConnection);
    }
}

void UndoBudget::dropHistory()
{
    m_dropping = false;
    if (!m_item)
        return;
    // A text input has no call that drops its history, but a new maximum length sets its text
    // anew, which starts a new history and keeps the text; the cursor and the selection it also
    // resets are put back. (Its C++ class is not public, hence the properties by name.)
    QQuickItem *field = m_item;
    const int cursor = field->property("cursorPosition").toInt();
    const int start = field->property("selectionStart").toInt();
    const int end = field->property("selectionEnd").toInt();
    const int maximum = field->property("maximumLength").toInt();
    // Raised, never lowered, so that no character of a full field is cut off on the way.
    field->setProperty("maximumLength", maximum < std::numeric_limits<int>::max() ? maximum + 1 : maximum - 1);
    field->setProperty("maximumLength", maximum);
    if (start != end)
        QMetaObject::invokeMethod(field, "select", Q_ARG(int, cursor == start ? end : start), Q_ARG(int, cursor));
    else
        field->setProperty("cursorPosition", cursor);
    m_edited = 0;
}
