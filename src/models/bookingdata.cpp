// SPDX-License-Identifier: MIT
#include "models/bookingdata.h"

#include <QLocale>


using namespace Qt::StringLiterals;

namespace {

// Builds the fixed sample bookings and the text that dates them. The first bookedData() call runs
// makeSamples(), which turns each Sample into a BookingData through makeBooking() and
// dateFormating(). The time comes from the shared s_clock, so a replacement clock has to be
// installed before that first call.
constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;

// The clock the sample list reads, once per record.
std::function<QDateTime()> s_clock = [] { return QDateTime::currentDateTime(); };

// The month and two-digit day, in English whatever the system's language.
QString monthAndDay(const QDate &date)
{
    return QLocale::c().toString(date, u"MMM dd");
}

// The raw form of a record: it holds a real date, which makeBooking() turns into finished text.
struct Sample
{
    QDate movingDate;
    const char16_t *guestName;
    const char16_t *apartmentType;
    const char16_t *bookingNumber;
    const char16_t *imageAsset;
    bool flagged;
    Details stay;
};

BookingData makeBooking(const Sample &sample)
{
    // The moving day starts at local midnight, so the elapsed time is counted from there.
    const QDateTime movingDate(sample.movingDate, QTime(0, 0));
    // The values are matched by position, so they must stay in the order in which BookingData
    // declares its fields.
    return BookingData{
        QString::fromUtf16(sample.guestName),
        QString::fromUtf16(sample.apartmentType),
        QString::fromUtf16(sample.bookingNumber),
        QString::fromUtf16(sample.imageAsset),
        sample.flagged,
        dateFormating(movingDate, s_clock()),
        sample.stay,
    };
}

QList<BookingData> makeSamples()
{
    // The order here is the order of the rows in BookingListModel and of the positions
    // SelectedBooking takes.
    const Sample samples[] = {
        {QDate(2022, 9, 29), u"Maren Toll", u"Superior Premium", u"819078", u"assets/img/up1.png", false,
         {u"Sydney Australia"_s, u"+61 (02) 4512 2222"_s, u"12:22"_s, u"THB50,000 per month"_s,
          u"84sqm"_s, u"2 months"_s, u"THB50,000"_s, false}},
        {QDate(2022, 10, 9), u"Ysolde Varn", u"Deluxe Suite", u"D19078", u"assets/img/up2.png", true,
         {u"Sydney Australia"_s, u"+61 (02) 999 2222"_s, u"12:22"_s, u"THB50,000 per month"_s,
          u"84sqm"_s, u"3 months"_s, u"THB10,000"_s, true}},
        {QDate(2022, 4, 29), u"Corvin Haskel", u"Condo", u"D1A078", u"assets/img/up3.png", false,
         {u"Sydney Australia"_s, u"+61 (02) 2345 0000"_s, u"12:22"_s, u"THB50,000 per month"_s,
          u"80sqm"_s, u"1 months"_s, u"THB20,000"_s, false}},
        {QDate(2022, 5, 29), u"Bram Ostley", u"Condo", u"D1A178", u"assets/img/up4.png", true,
         {u"Sydney Australia"_s, u"+61 (02) 3232 3212"_s, u"12:22"_s, u"THB300,000 per month"_s,
          u"84sqm"_s, u"3 months"_s, u"THB30,000"_s, false}},
        {QDate(2022, 1, 29), u"Niles Garrow", u"Studio Apartment", u"F1A178", u"assets/img/up5.png", true,
         {u"Sydney Australia"_s, u"+61 (02) 7777 2222"_s, u"12:22"_s, u"THB200,000 per month"_s,
          u"81sqm"_s, u"4 months"_s, u"THB20,000"_s, false}},
    };

    QList<BookingData> bookings;
    bookings.reserve(std::size(samples));
    for (const Sample &sample : samples)
        bookings.append(makeBooking(sample));
    return bookings;
}

} // namespace

QString dateFormating(const QDateTime &date, const QDateTime &now)
{
    // Integer division truncates toward zero, so the remainder keeps the sign of the day count.
    const qint64 days = date.msecsTo(now) / msecsPerDay;
    // Whole years are dropped: 400 days leave 35, which is 1 month, and exactly 365 days leave 0.
    const qint64 daysWithinYear = days % 365;
    // A month is a flat 30 days, so the result runs from -12 to 12: 364 / 30 gives 12, and -40 /
    // 30 gives -1.
    const qint64 months = daysWithinYear / 30;
    return QStringLiteral("%1 - %2  months ago").arg(monthAndDay(date.date())).arg(months);
}

void setBookedDataClock(std::function<QDateTime()> clock)
{
    // Records already built keep their text, since the clock is read only while they are made.
    s_clock = std::move(clock);
}

const QList<BookingData> &bookedData()
{
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays valid as the list is never rebuilt.
    static const QList<BookingData> bookings = makeSamples();
    return bookings;
}
