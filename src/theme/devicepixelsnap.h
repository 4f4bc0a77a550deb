// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Where a picture goes so that it is drawn pixel for pixel: centred in its parent item, its
// top-left corner moved to the nearest whole device pixel of the window. A picture decoded at
// the device size it is drawn and placed here reaches the screen without being scaled again;
// the layouts around it (shares of a fractional width, a scrolled panel) would otherwise put it
// across a sub-pixel offset, which blurs it as much as a second resize. The position follows
// every move of the picture's ancestors and the window's device pixel ratio.
class DevicePixelSnap : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The picture to place; its size is taken as it is.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    // Where to put the picture, in its parent's coordinates.
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged FINAL)

public:
    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    QPointF position() const { return m_position; }

Q_SIGNALS:
    void itemChanged();
    void positionChanged();

private:
    void watch();
    void update();

    QPointer<QQuickItem> m_item;
    QPointF m_position;
    QList<QMetaObject::Connection> m_watching;
};
