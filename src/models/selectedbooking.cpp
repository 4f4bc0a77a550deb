// SPDX-License-Identifier: MIT
#include "models/selectedbooking.h"

// Stores the new position and a copy of its booking before emitting changed(), so bindings that
// react read the new fields.
void SelectedBooking::showPosition(qint64 position)
{
    const QList<BookingData> &bookings = bookedData();
    // With five bookings, 5 and -3 both become -1, so going from one to the other announces
    // nothing.
    if (position < 0 || position >= bookings.size())
        position = -1;
    if (position == m_position)
        return;
    m_position = position;
    m_booking = position < 0 ? BookingData{} : bookings.at(position);
    Q_EMIT changed();
}
