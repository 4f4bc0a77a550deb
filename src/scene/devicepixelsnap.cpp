// SPDX-License-Identifier: MIT
#include "scene/devicepixelsnap.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <cmath>

// Keeps a point and a box aligned to device pixels while the item they belong to moves. Each input
// setter ends in update(), which rereads the ratio, runs snap() on the point and on the box's
// corners, and emits signals only for results that differ. watch() ties the same update() to the
// item, its ancestors and its window, and runs again whenever that chain changes.
void DevicePixelSnap::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    watch();
    Q_EMIT itemChanged();
}

void DevicePixelSnap::setPoint(QPointF point)
{
    if (m_point == point)
        return;
    m_point = point;
    update();
    Q_EMIT pointChanged();
}

void DevicePixelSnap::setRect(QRectF rect)
{
    if (m_rect == rect)
        return;
    m_rect = rect;
    update();
    Q_EMIT rectChanged();
}

void DevicePixelSnap::watch()
{
    // The old connections go first; otherwise former ancestors would still trigger updates and
    // repeated calls would pile up duplicates.
    for (const QMetaObject::Connection &connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    if (m_item) {
        // The place of the item and of every ancestor moves where the point falls on the device's
        // pixels, and so does the window's ratio.
        const auto recompute = [this] { update(); };
        // A new window brings a new screenChanged source, so the connections are rebuilt, not just
        // the values.
        m_watching << connect(m_item, &QQuickItem::windowChanged, this, &DevicePixelSnap::watch);
        for (QQuickItem *moving = m_item; moving; moving = moving->parentItem()) {
            // A move of any ancestor shifts the item in the scene without changing the item's own
            // x or y, so each level is followed. A new parent replaces the rest of the chain,
            // hence the full rebuild.
            m_watching << connect(moving, &QQuickItem::xChanged, this, recompute)
                       << connect(moving, &QQuickItem::yChanged, this, recompute)
                       << connect(moving, &QQuickItem::parentChanged, this, &DevicePixelSnap::watch);
        }
        if (QQuickWindow *window = m_item->window())
            m_watching << connect(window, &QWindow::screenChanged, this, recompute);
    }
    // The new item or parent may already sit elsewhere, and no move signal will report that.
    update();
}

void DevicePixelSnap::setWholeInBothUnits(bool whole)
{
    if (m_wholeInBothUnits == whole)
        return;
    m_wholeInBothUnits = whole;
    update();
    Q_EMIT wholeInBothUnitsChanged();
}

QPointF DevicePixelSnap::snap(QPointF point) const
{
    if (!m_item)
        return point;
    // Rounding has to happen in scene coordinates, where the pixel grid starts at the window's
    // corner; the result is mapped back to the item afterwards.
    const QPointF scene = m_item->mapToScene(point);
    if (m_wholeInBothUnits) {
        // The fewest logical pixels that make whole device pixels: 4 at 1.25, 2 at 1.5, 1 at 1 or 2.
        qreal step = 1;
        // The search ends at 16 even if no smaller step fits, and the tolerance absorbs binary
        // rounding in the ratio.
        while (step < 16 && std::abs(m_ratio * step - std::round(m_ratio * step)) > 1e-9)
            ++step;
        // At 1.25 the step is 4: a scene x of 9 gives 2.25, rounds to 2 and becomes 8 logical
        // pixels, which is 10 device pixels.
        return m_item->mapFromScene(QPointF(std::round(scene.x() / step), std::round(scene.y() / step)) * step);
    }
    // At 1.5 a scene x of 10.3 is 15.45 device pixels, rounds to 15 and returns as 10.
    const QPointF device = scene * m_ratio;
    return m_item->mapFromScene(QPointF(std::round(device.x()), std::round(device.y())) / m_ratio);
}

void DevicePixelSnap::update()
{
    // Until the item is in a window, the application's ratio stands in.
    const qreal ratio = m_item && m_item->window() ? m_item->window()->effectiveDevicePixelRatio()
                                                   : qApp->devicePixelRatio();
    const bool ratioChanges = ratio != m_ratio;
    // Stored before the snapping below, because snap() reads m_ratio.
    m_ratio = ratio;
    const QPointF position = snap(m_point);
    // Both corners by the same rule, so a box ends where its neighbour begins.
    const QRectF snappedRect = m_rect.isNull() ? QRectF() : QRectF(snap(m_rect.topLeft()), snap(m_rect.bottomRight()));
    if (ratioChanges)
        Q_EMIT ratioChanged();
    if (position != m_position) {
        m_position = position;
        Q_EMIT positionChanged();
    }
    if (snappedRect != m_snappedRect) {
        m_snappedRect = snappedRect;
        Q_EMIT snappedRectChanged();
    }
}
