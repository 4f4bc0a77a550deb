// SPDX-License-Identifier: MIT
#include "models/bookingdata.h"

#include <QLocale>
#include <QTest>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

// The moving-date text: month and two-digit day, then the months of elapsed time within its
// year, counted in whole 24-hour periods.
class TestDateFormat : public QObject
{
    Q_OBJECT

private:
    // Local time, so each instant depends on the zone that initTestCase() sets.
    static QDateTime at(int y, int m, int d, int hour = 0) { return QDateTime(QDate(y, m, d), QTime(hour, 0)); }

private Q_SLOTS:
    // QtTest runs this before any _data function, so the rows below are already built in this
    // zone.
    void initTestCase()
    {
        // A zone with daylight saving, so whole 24-hour periods and calendar days differ.
        qputenv("TZ", "Europe/Berlin");
        // Makes the C library read the changed TZ, which it may have cached earlier.
        tzset();
    }

    void text_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");

        // Noon against midnight dates leaves half a day spare. The hour between winter and summer
        // time therefore cannot tip a count: Jan 29 is 1233 days and 11 hours back, still 1233.
        const QDateTime june2025 = at(2025, 6, 15, 12);
        // Whole years of 365 days drop out first: 990 - 2 * 365 = 260, and 260 / 30 gives 8. The
        // two spaces before "months" are part of the expected text.
        QTest::addRow("990 days, remainder 260") << at(2022, 9, 29) << june2025 << "Sep 29 - 8  months ago";
        QTest::addRow("980 days, leading zero") << at(2022, 10, 9) << june2025 << "Oct 09 - 8  months ago";
        QTest::addRow("1143 days, one month") << at(2022, 4, 29) << june2025 << "Apr 29 - 1  months ago";
        QTest::addRow("1113 days, remainder 18") << at(2022, 5, 29) << june2025 << "May 29 - 0  months ago";
        QTest::addRow("1233 days, remainder 138") << at(2022, 1, 29) << june2025 << "Jan 29 - 4  months ago";

        // Less than a year back nothing is taken off, so 306 days give 306 / 30 = 10.
        const QDateTime december2022 = at(2022, 12, 1, 12);
        QTest::addRow("63 days") << at(2022, 9, 29) << december2022 << "Sep 29 - 2  months ago";
        QTest::addRow("53 days") << at(2022, 10, 9) << december2022 << "Oct 09 - 1  months ago";
        QTest::addRow("216 days") << at(2022, 4, 29) << december2022 << "Apr 29 - 7  months ago";
        QTest::addRow("186 days") << at(2022, 5, 29) << december2022 << "May 29 - 6  months ago";
        QTest::addRow("306 days") << at(2022, 1, 29) << december2022 << "Jan 29 - 10  months ago";

        // The remainder wraps to 0 at 365 days, while 360 to 364 days give 12, the highest count.
        QTest::addRow("exactly 365 days") << at(2021, 3, 1, 12) << at(2022, 3, 1, 12) << "Mar 01 - 0  months ago";
        QTest::addRow("360 days") << at(2022, 1, 1, 12) << at(2022, 12, 27, 12) << "Jan 01 - 12  months ago";
        QTest::addRow("364 days") << at(2022, 1, 1, 12) << at(2022, 12, 31, 12) << "Jan 01 - 12  months ago";
        QTest::addRow("under 30 days") << at(2022, 10, 9) << at(2022, 10, 20, 12) << "Oct 09 - 0  months ago";
        QTest::addRow("the same instant") << at(2022, 10, 9) << at(2022, 10, 9) << "Oct 09 - 0  months ago";
        QTest::addRow("29 days early") << at(2022, 9, 29) << at(2022, 8, 31, 12) << "Sep 29 - 0  months ago";
        // Dates ahead of now count negative and round towards zero: -44 / 30 gives -1, while the
        // row above stays at 0 without a sign.
        QTest::addRow("44 days early") << at(2022, 9, 29) << at(2022, 8, 15, 12) << "Sep 29 - -1  months ago";
        // -400 leaves a remainder of -35, not 330, hence -1.
        QTest::addRow("400 days early keeps its sign") << at(2023, 10, 5) << at(2022, 8, 31) << "Oct 05 - -1  months ago";
        QTest::addRow("December") << at(2021, 12, 24) << at(2022, 1, 30) << "Dec 24 - 1  months ago";

        // 30 calendar days across the spring change are only 29 whole 24-hour periods.
        QTest::addRow("spring forward") << at(2022, 3, 1) << at(2022, 3, 31) << "Mar 01 - 0  months ago";
        // Across the autumn change, 29 calendar days and an hour make 30 whole periods.
        QTest::addRow("fall back") << at(2022, 10, 1) << QDateTime(QDate(2022, 10, 30), QTime(23, 30)) << "Oct 01 - 1  months ago";
    }

    void text()
    {
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        QCOMPARE(dateFormating(date, now), expected);
    }

    // The month stays English whatever the system's language.
    void englishWhateverTheLocale()
    {
        // Holds the default locale of this moment, to be put back below.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = dateFormating(at(2022, 5, 29), at(2022, 6, 1, 12));
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave German set for whatever runs next.
        QLocale::setDefault(previous);
        QCOMPARE(text, u"May 29 - 0  months ago");
    }
};

QTEST_GUILESS_MAIN(TestDateFormat)
#include "tst_dateformat.moc"
