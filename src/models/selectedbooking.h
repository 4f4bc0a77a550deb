// SPDX-License-Identifier: MIT
#pragma once

#include "models/bookingdata.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The booking the desk shows in detail, field by field, as the views read it. One object for the
// desk's life, changed in place when the selection moves, so the views' bindings follow it without
// a new record on every change.
class SelectedBooking : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The selected booking belongs to its MenuController.")

    Q_PROPERTY(QString guestName READ guestName NOTIFY changed FINAL)
    Q_PROPERTY(QString apartmentType READ apartmentType NOTIFY changed FINAL)
    Q_PROPERTY(QString bookingNumber READ bookingNumber NOTIFY changed FINAL)
    Q_PROPERTY(QString movingDate READ movingDate NOTIFY changed FINAL)
    // The stay details.
    Q_PROPERTY(QString location READ location NOTIFY changed FINAL)
    Q_PROPERTY(QString phone READ phone NOTIFY changed FINAL)
    Q_PROPERTY(QString localTime READ localTime NOTIFY changed FINAL)
    Q_PROPERTY(QString rent READ rent NOTIFY changed FINAL)
    Q_PROPERTY(QString floorArea READ floorArea NOTIFY changed FINAL)
    Q_PROPERTY(QString minimumStay READ minimumStay NOTIFY changed FINAL)
    Q_PROPERTY(QString securityDeposit READ securityDeposit NOTIFY changed FINAL)
    Q_PROPERTY(bool cardSecured READ cardSecured NOTIFY changed FINAL)

public:
    using QObject::QObject;

    QString guestName() const { return m_booking.guestName; }
    QString apartmentType() const { return m_booking.apartmentType; }
    QString bookingNumber() const { return m_booking.bookingNumber; }
    QString movingDate() const { return m_booking.movingDate; }
    QString location() const { return m_booking.stayDetails.location; }
    QString phone() const { return m_booking.stayDetails.phone; }
    QString localTime() const { return m_booking.stayDetails.localTime; }
    QString rent() const { return m_booking.stayDetails.rent; }
    QString floorArea() const { return m_booking.stayDetails.floorArea; }
    QString minimumStay() const { return m_booking.stayDetails.minimumStay; }
    QString securityDeposit() const { return m_booking.stayDetails.securityDeposit; }
    bool cardSecured() const { return m_booking.stayDetails.cardSecured; }

    // Shows the booking at `position` of the sample list; outside it, no booking (every field
    // empty). Announces a change only when the booking shown changes.
    void showPosition(qint64 position);

Q_SIGNALS:
    void changed();

private:
    qint64 m_position = -1;
    BookingData m_booking;
};
