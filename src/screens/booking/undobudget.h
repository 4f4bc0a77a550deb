// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Keeps a text field's undo history within a budget. The field keeps one undo step for every
// character it inserts or removes, without limit, so a long paste taken out again stays in
// memory for as long as the field lives: 16 bytes a character, half a megabyte for each full
// field pasted and as much again when it is deleted. Once the characters edited since the history
// began pass the budget, the history is dropped, right after the edit that passed it. Typing and
// undoing in an ordinary reply are as they were; a paste of a whole field can still be undone;
// only the edit that takes the history past the budget cannot.
class UndoBudget : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The text field (a TextInput or a control built on one).
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    // Bind it to the field's text: a text the program sets starts a new history.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)

public:
    // Characters edited, inserted or removed, that the history may hold: a whole field of the
    // default maximum length (32,767) and a long reply's typing besides, some 800 kB of undo
    // steps.
    static constexpr qsizetype budget = 50'000;

    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    QString text() const { return m_text; }
    void setText(const QString &text);

    // The user edited the field, which now holds `text`. Call it from the field's textEdited(),
    // which a field sends before its textChanged().
    Q_INVOKABLE void edited(const QString &text);

Q_SIGNALS:
    void itemChanged();
    void textChanged();

private:
    void dropHistory();

    QPointer<QQuickItem> m_item;
    QString m_text;
    qsizetype m_edited = 0; // characters inserted or removed since the history began
    bool m_dropping = false;
};
