// SPDX-License-Identifier: MIT
#include "menucontroller.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcMenu, "harrowlane.menu")

MenuController::MenuController(QObject *parent)
    : QObject(parent)
    , m_frameKey(new FrameKey(this))
{
}

void MenuController::changeApartmentIndex(qint64 index)
{
    if (index == m_apartmentIndex)
        return;
    m_apartmentIndex = index;
    Q_EMIT apartmentIndexChanged();
}

bool MenuController::controlMenu()
{
    if (!m_frameKey->isMounted()) {
        const QString message = QStringLiteral("controlMenu: no page frame bears this controller's frame key");
        if (QQmlEngine *engine = qmlEngine(this))
            engine->throwError(QJSValue::ReferenceError, message);
        else
            qCWarning(lcMenu).noquote() << message;
        return false;
    }

    QObject *drawer = m_frameKey->drawer();
    if (!drawer || drawer->property("visible").toBool())
        return true;
    QMetaObject::invokeMethod(drawer, "open");
    return true;
}
