// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Maps the Material icon names the desk uses to their glyphs in the bundled icon font,
// so views name icons ("lock", "print") instead of carrying code points.
class MaterialIcons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString family READ family CONSTANT FINAL)

public:
    using QObject::QObject;

    static QString family();

    // The glyph for a Material icon name; no name gives no glyph, and an
    // unknown name an empty text and a console message.
    Q_INVOKABLE QString glyph(const QString &name) const { return glyphFor(name); }
    static QString glyphFor(QStringView name);
};
