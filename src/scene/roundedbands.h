// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// A box with rounded corners cut into plain rectangles: a band for each row the corners cut short
// and one for the rows between. What is clipped to every band in turn lies within the rounded box;
// both renderers clip to rectangles alike, where neither clips to a rounded shape.
class RoundedBands : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY bandsChanged FINAL)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY bandsChanged FINAL)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY bandsChanged FINAL)
    // The bands, top to bottom, in the box's coordinates; none for an empty box.
    Q_PROPERTY(QList<QRectF> bands READ bands NOTIFY bandsChanged FINAL)

public:
    using QObject::QObject;

    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal height() const { return m_height; }
    void setHeight(qreal height);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    const QList<QRectF> &bands() const { return m_bands; }

    // The bands of a width × height box rounded by `radius`: a pixel of a corner row belongs to
    // the box where its centre lies within the corner's arc.
    static QList<QRectF> cut(qreal width, qreal height, qreal radius);

Q_SIGNALS:
    void bandsChanged();

private:
    void update();

    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_radius = 0;
    QList<QRectF> m_bands;
};
