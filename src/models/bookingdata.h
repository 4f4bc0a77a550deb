// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The stay details of one booking. Every field is display text, shown exactly as stored.
struct Details
{
    QString location;
    QString phone;
    QString localTime;
    QString rent;
    QString floorArea;
    QString minimumStay;
    QString securityDeposit;
    bool cardSecured = false;
};

// One incoming booking.
struct BookingData
{
    QString guestName;
    QString apartmentType;
    QString bookingNumber;
    QString imageAsset; // asset path of the thumbnail, e.g. "assets/img/up1.png"
    bool flagged = false;
    QString movingDate; // "Sep 29 - 8  months ago", fixed when the record is made
    Details stayDetails;
};

// The moving-date text of a booking dated `date` as seen at `now`: the month and two-digit
// day, then the months elapsed within the current year of elapsed time. Whole 24-hour periods
// count, not calendar days, and negative spans keep their sign.
QString dateFormating(const QDateTime &date, const QDateTime &now);

// The five sample bookings. Built on the first call, reading the clock once per record, and
// unchanged for the rest of the process.
const QList<BookingData> &bookedData();

// Where bookedData() reads the time, when set before its first call; the system clock otherwise.
// The desk sets it from its options.
void setBookedDataClock(std::function<QDateTime()> clock);
