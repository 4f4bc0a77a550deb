// SPDX-License-Identifier: MIT
#include "accessibility/accessiblealert.h"

#include <QAccessible>

// Turning active on, or changing the text while active, sends one alert event for the current
// item; replacing the item or repeating a value sends none.
void AccessibleAlert::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
}

void AccessibleAlert::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    if (m_active)
        announce();
}

void AccessibleAlert::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    if (m_active)
        announce();
}

void AccessibleAlert::announce()
{
    // The QPointer reads null once the item is destroyed, so no event is sent then.
    if (!m_item)
        return;
    QAccessibleEvent event(m_item, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
