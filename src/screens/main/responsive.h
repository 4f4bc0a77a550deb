// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The desk's one layout breakpoint: from 1100 logical pixels of window width up, the side menu
// is a fixed column; below it, a drawer.
class Responsive : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(qreal breakpoint READ breakpoint CONSTANT FINAL)

public:
    using QObject::QObject;

    static constexpr qreal breakpoint() { return 1100; }

    // True from the breakpoint up; false below it and for a width that is not a number.
    Q_INVOKABLE static bool isDesktop(qreal width) { return width >= breakpoint(); }
};
