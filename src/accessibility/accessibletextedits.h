// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Tells screen readers what the user's typing changed in a text field: the text inserted,
// removed or replaced, and where. The toolkit reports text that a program sets, but on Linux not
// what is typed, so a screen reader would otherwise not hear an edit it did not cause by a key.
class AccessibleTextEdits : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The text field.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    // Bind it to the field's text; every change moves the text the next edit is measured from.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    // One edit: at `position`, `removed` gave way to `inserted`.
    struct Edit
    {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        bool operator==(const Edit &) const = default;
    };

    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    QString text() const { return m_current; }
    void setText(const QString &text);

    // The smallest edit that turns `before` into `after`, never splitting a surrogate pair.
    static Edit difference(const QString &before, const QString &after);

    // The user edited the field: announces how the text's last change altered it. Call it from
    // the field's textEdited(), which follows its textChanged().
    Q_INVOKABLE void edited();

Q_SIGNALS:
    void itemChanged();
    void textChanged();
    // A text event was sent for the item.
    void announced();

private:
    QPointer<QQuickItem> m_item;
    QString m_previous;
    QString m_current;
};
