// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Tells screen readers that an item joined or left the selection. The item's own accessible
// `selected` state is what they read; the desk's toolkit changes that state without saying so
// on Linux, so this sends the selection event that makes them read it again.
class AccessibleSelection : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The selectable item, e.g. a card of a list.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    // Bind it to the item's `Accessible.selected`, so that the event follows the state it reports.
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged FINAL)

public:
    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    void classBegin() override {}
    void componentComplete() override { m_complete = true; }

Q_SIGNALS:
    void itemChanged();
    void selectedChanged();

private:
    QPointer<QQuickItem> m_item;
    bool m_selected = false;
    bool m_complete = false; // the state an item is created with is no change to announce
};
