// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Who is signed in. The name is also the desktop window's caption, so both read the same text.
class SignedInUser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString company READ company CONSTANT FINAL)

public:
    using QObject::QObject;

    static QString name() { return QStringLiteral("Toven R"); }
    static QString company() { return QStringLiteral("Quillory"); }
};
