// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A point or a box of an item moved to the nearest whole device pixels of its window: the one rule
// by which panels, cards, rings and pictures meet their neighbours. Two neighbours that share an
// edge in the layout share it on the screen too, each drawing whole device pixels up to it, so
// neither reaches into the other's. A picture's corner goes there so that it is drawn pixel for
// pixel. A picture decoded at the device size it is drawn and placed there reaches the screen
// without being scaled again; the layouts around it (shares of a fractional width, a scrolled
// panel) would otherwise put it across a sub-pixel offset, which blurs it as much as a second
// resize. The position follows every move of the item and its ancestors, and the window's
// device pixel ratio.
class DevicePixelSnap : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The item whose coordinates `point` and `position` are in.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    // The point to move, where the layout puts it.
    Q_PROPERTY(QPointF point READ point WRITE setPoint NOTIFY pointChanged FINAL)
    // The point on the nearest whole device pixel.
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged FINAL)
    // A box to move, where the layout puts it, and the box with each of its edges on the nearest
    // whole device pixel.
    Q_PROPERTY(QRectF rect READ rect WRITE setRect NOTIFY rectChanged FINAL)
    Q_PROPERTY(QRectF snappedRect READ snappedRect NOTIFY snappedRectChanged FINAL)
    // Device pixels to a logical pixel in the item's window.
    Q_PROPERTY(qreal ratio READ ratio NOTIFY ratioChanged FINAL)
    // For the edge between two panels: on the nearest pixel that is whole in logical and in device
    // pixels alike. At a ratio such as 1.25 a whole device pixel is a logical fraction that binary
    // cannot hold exactly, and a renderer may then give the pixel at the edge to both panels.
    Q_PROPERTY(bool wholeInBothUnits READ wholeInBothUnits WRITE setWholeInBothUnits NOTIFY wholeInBothUnitsChanged FINAL)

public:
    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    QPointF point() const { return m_point; }
    void setPoint(QPointF point);
    QPointF position() const { return m_position; }
    QRectF rect() const { return m_rect; }
    void setRect(QRectF rect);
    QRectF snappedRect() const { return m_snappedRect; }
    qreal ratio() const { return m_ratio; }
    bool wholeInBothUnits() const { return m_wholeInBothUnits; }
    void setWholeInBothUnits(bool whole);

Q_SIGNALS:
    void itemChanged();
    void pointChanged();
    void positionChanged();
    void rectChanged();
    void snappedRectChanged();
    void ratioChanged();
    void wholeInBothUnitsChanged();

private:
    void watch();
    void update();
    // `point` of the item on the nearest whole device pixel, in the item's coordinates.
    QPointF snap(QPointF point) const;

    QPointer<QQuickItem> m_item;
    QPointF m_point;
    QPointF m_position;
    QRectF m_rect;
    QRectF m_snappedRect;
    qreal m_ratio = 1;
    bool m_wholeInBothUnits = false;
    QList<QMetaObject::Connection> m_watching;
};
