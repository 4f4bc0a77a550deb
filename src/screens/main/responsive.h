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

public:
    using QObject::QObject;

    // True from the breakpoint up; false below it and for a width that is not a number.
    Q_INVOKABLE static bool isDesktop(qreal width) { return width >= breakpoint; }

private:
    static constexpr qreal breakpoint = 1100;
};
