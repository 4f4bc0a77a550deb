// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A point of an item moved to the nearest whole device pixel of its window: where a picture's
// corner goes so that it is drawn pixel for pixel, or where an edge goes that a picture is cut
// at. A picture decoded at the device size it is drawn and placed there reaches the screen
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
    // Device pixels to a logical pixel in the item's window.
    Q_PROPERTY(qreal ratio READ ratio NOTIFY ratioChanged FINAL)

public:
    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    QPointF point() const { return m_point; }
    void setPoint(QPointF point);
    QPointF position() const { return m_position; }
    qreal ratio() const { return m_ratio; }

Q_SIGNALS:
    void itemChanged();
    void pointChanged();
    void positionChanged();
    void ratioChanged();

private:
    void watch();
    void update();

    QPointer<QQuickItem> m_item;
    QPointF m_point;
    QPointF m_position;
    qreal m_ratio = 1;
    QList<QMetaObject::Connection> m_watching;
};
