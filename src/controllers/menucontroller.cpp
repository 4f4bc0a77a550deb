// SPDX-License-Identifier: MIT
#include "controllers/menucontroller.h"

#include "models/bookingdata.h"

#include <QLoggingCategory>
#include <QQmlEngine>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMenu, "harrowlane.menu")

MenuController::MenuController(QObject *parent)
    : QObject(parent)
    , m_frameKey(new FrameKey(this))
    , m_selectedBooking(new SelectedBooking(this))
{
    m_selectedBooking->showPosition(m_apartmentIndex);
}

void MenuController::changeApartmentIndex(qint64 index)
{
    if (index == m_apartmentIndex)
        return;
    m_apartmentIndex = index;
    m_selectedBooking->showPosition(index);
    Q_EMIT apartmentIndexChanged();
}

int MenuController::selectionAfter(int steps) const
{
    const qint64 last = bookedData().size() - 1;
    return int(std::clamp(m_apartmentIndex + steps, qint64(0), last));
}

void MenuController::moveSelection(int steps)
{
    changeApartmentIndex(selectionAfter(steps));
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
    m_frameKey->requestDrawer();
    return true;
}
