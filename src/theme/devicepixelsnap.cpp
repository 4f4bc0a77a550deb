// SPDX-License-Identifier: MIT
#include "theme/devicepixelsnap.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <cmath>

// Keeps a pixel-aligned position current by listening to the geometry it depends on. setItem() and
// a change of parent or window go through watch(), which rebuilds the connections and ends in
// update(). Size and move signals go straight to update(), which recomputes the position and
// signals only when it differs.
void DevicePixelSnap::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    watch();
    Q_EMIT itemChanged();
}

void DevicePixelSnap::watch()
{
    // Without this, a reparented item would still react to its former ancestors, and each rebuild
    // would add duplicate connections.
    for (const QMetaObject::Connection &connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    if (m_item) {
        // The picture's own size and window, its parent's size, and every ancestor's place:
        // each of them moves where the picture's corner falls on the device's pixels.
        const auto recompute = [this] { update(); };
        m_watching << connect(m_item, &QQuickItem::widthChanged, this, recompute)
                   << connect(m_item, &QQuickItem::heightChanged, this, recompute)
                   << connect(m_item, &QQuickItem::parentChanged, this, &DevicePixelSnap::watch)
                   << connect(m_item, &QQuickItem::windowChanged, this, &DevicePixelSnap::watch);
        if (QQuickItem *parent = m_item->parentItem()) {
            m_watching << connect(parent, &QQuickItem::widthChanged, this, recompute)
                       << connect(parent, &QQuickItem::heightChanged, this, recompute);
        }
        // A new parent anywhere up the chain changes the set of ancestors, so that signal rebuilds
        // the list instead of only recomputing.
        for (QQuickItem *ancestor = m_item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
            m_watching << connect(ancestor, &QQuickItem::xChanged, this, recompute)
                       << connect(ancestor, &QQuickItem::yChanged, this, recompute)
                       << connect(ancestor, &QQuickItem::parentChanged, this, &DevicePixelSnap::watch);
        }
        // A window moved to a screen of another ratio.
        if (QQuickWindow *window = m_item->window())
            m_watching << connect(window, &QWindow::screenChanged, this, recompute);
    }
    update();
}

void DevicePixelSnap::update()
{
    // Stays at (0, 0) when there is no item or it has no parent.
    QPointF position;
    if (QQuickItem *parent = m_item ? m_item->parentItem() : nullptr) {
        const qreal ratio = m_item->window() ? m_item->window()->effectiveDevicePixelRatio()
                                             : qApp->devicePixelRatio();
        const QPointF centred((parent->width() - m_item->width()) / 2, (parent->height() - m_item->height()) / 2);
        // Rounding happens in the window's device pixels, then the result is mapped back. At ratio
        // 1.5, a 50-wide picture in a 101-wide parent at scene x 10 centres at 25.5, which is
        // device 53.25; rounded to 53, it comes back as about 25.33.
        const QPointF device = parent->mapToScene(centred) * ratio;
        position = parent->mapFromScene(QPointF(std::round(device.x()), std::round(device.y())) / ratio);
    }
    if (position == m_position)
        return;
    m_position = position;
    Q_EMIT positionChanged();
}
