// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Tells when an item made ahead of time has been drawn once: a frame synchronised after the
// item was complete in its window has been swapped. By then its pictures are on the graphics
// side, its glyphs are cached and its shaders are compiled, so showing it later costs a frame.
class DrawnAhead : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    Q_PROPERTY(bool drawn READ isDrawn NOTIFY drawnChanged FINAL)

public:
    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    bool isDrawn() const { return m_drawn; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void itemChanged();
    void drawnChanged();

private:
    void watch();

    QPointer<QQuickItem> m_item;
    bool m_complete = false;
    bool m_watching = false;
    bool m_drawn = false;
};
