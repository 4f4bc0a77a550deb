// SPDX-License-Identifier: MIT
#include "controllers/menucontroller.h"

#include "app/logging.h"

#include <QQmlEngine>

// Keeps the selected position and the booking details in step, and passes menu requests on to the
// frame key. Both helpers are children of the controller and live as long as it does.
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
    // The details move before the signal, so a handler that reads them already finds the new
    // booking.
    m_selectedBooking->showPosition(index);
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
    m_frameKey->requestDrawer();
    return true;
}
