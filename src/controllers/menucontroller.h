// SPDX-License-Identifier: MIT
#pragma once

#include "controllers/framekey.h"
#include "models/selectedbooking.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The state the desk's screens share: which booking is selected, with that booking's details,
// and the key of the main screen's page frame through which the list's menu button opens the
// side-menu drawer.
class MenuController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // Position of the selected booking in the sample list; changes only through
    // changeApartmentIndex(), and each change is announced exactly once.
    // The views see it as an int: the positions they show are those of the five bookings.
    Q_PROPERTY(int apartmentIndex READ getSelectedApartment NOTIFY apartmentIndexChanged FINAL)
    Q_PROPERTY(FrameKey *frameKey READ frameKey CONSTANT FINAL)
    // The booking at the selected position, field by field, kept up to date in place.
    Q_PROPERTY(SelectedBooking *selectedBooking READ selectedBooking CONSTANT FINAL)

public:
    explicit MenuController(QObject *parent = nullptr);

    qint64 getSelectedApartment() const { return m_apartmentIndex; }
    FrameKey *frameKey() const { return m_frameKey; }
    SelectedBooking *selectedBooking() const { return m_selectedBooking; }

    // Selects the booking at `index`; selecting the current one changes and announces nothing.
    Q_INVOKABLE void changeApartmentIndex(qint64 index);

    // Opens the frame's drawer when the frame offers one and it is closed. Without a frame
    // bearing the key it changes nothing and reports the error to the caller: a script
    // exception in QML, a return value of false in C++.
    Q_INVOKABLE bool controlMenu();

Q_SIGNALS:
    void apartmentIndexChanged();

private:
    qint64 m_apartmentIndex = 0;
    FrameKey *m_frameKey;
    SelectedBooking *m_selectedBooking;
};
