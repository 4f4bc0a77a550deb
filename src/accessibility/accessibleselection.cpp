// SPDX-License-Identifier: MIT
#include "accessibility/accessibleselection.h"

#include <QAccessible>

void AccessibleSelection::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
}

void AccessibleSelection::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    Q_EMIT selectedChanged();
    if (!m_complete || !m_item)
        return;
    // One item at a time is selected: the newly selected one replaces the selection.
    QAccessibleEvent event(m_item, selected ? QAccessible::Selection : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
}
