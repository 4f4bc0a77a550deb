// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Announces an item to screen readers as an alert whenever it becomes active, or shows a new
// text while active, so that a notice is read out as it appears.
class AccessibleAlert : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The item that is announced; its accessible name is what is read.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)

public:
    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    QString text() const { return m_text; }
    void setText(const QString &text);

Q_SIGNALS:
    void itemChanged();
    void activeChanged();
    void textChanged();

private:
    void announce();

    QPointer<QQuickItem> m_item;
    bool m_active = false;
    QString m_text;
};
