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
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    // Bind it to the field's text: what the next edit is measured from, also after the program
    // set it.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)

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
    QString text() const { return m_text; }
    void setText(const QString &text);

    // The smallest edit that turns `before` into `after`, never splitting a surrogate pair.
    static Edit difference(const QString &before, const QString &after);

    // The user edited the field, which now holds `text`: announces what the edit changed. Call it
    // from the field's textEdited(), which a field sends before its textChanged().
    Q_INVOKABLE void edited(const QString &text);

Q_SIGNALS:
    void itemChanged();
    void textChanged();

private:
    QPointer<QQuickItem> m_item;
    QString m_text;
};
