// SPDX-License-Identifier: MIT
#include "splash/drawnahead.h"

#include "scene/nextframe.h"

#include <QQuickWindow>

void DrawnAhead::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
    watch();
}

void DrawnAhead::componentComplete()
{
    m_complete = true;
    watch();
}

void DrawnAhead::watch()
{
    if (!m_complete || m_watching || m_drawn || !m_item)
        return;
    QQuickWindow *window = m_item->window();
    if (!window) {
        connect(m_item, &QQuickItem::windowChanged, this, &DrawnAhead::watch, Qt::SingleShotConnection);
        return;
    }
    m_watching = true;
    // The next frame is synchronised with the item as it is now; its swap is the moment the item
    // has been drawn.
    afterNextFrame(window, this, [this](const QElapsedTimer &) {
        m_drawn = true;
        Q_EMIT drawnChanged();
    });
}
