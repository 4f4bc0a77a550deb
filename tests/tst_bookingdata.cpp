// SPDX-License-Identifier: MIT
#include "app/desk.h"
#include "controllers/menucontroller.h"
#include "models/bookinglistmodel.h"
#include "models/selectedbooking.h"
#include "qmlfixture.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>

#include <QFile>

#include <ctime>

using namespace Qt::StringLiterals;

// The five sample bookings, their lookup by position and the list model the desk shows.
class TestBookingData : public QObject
{
    Q_OBJECT

    // The moment the list is built: half past one in the night the clocks go back. Three sample
    // dates lie a whole number of days and an hour and a half back, so dates taken at UTC
    // midnight, or the clock's UTC time taken for local time, give those three other counts.
    static QDateTime builtAt() { return QDateTime(QDate(2026, 10, 25), QTime(1, 30)); }

private Q_SLOTS:
    // Runs once before the tests. The order matters: the zone is set first, then the application
    // is prepared, then a desk is made with a fixed clock. samples() works out its expected dates
    // from builtAt(), so the list has to be built under this clock and in this zone before a test
    // reads it.
    void initTestCase()
    {
        // A zone with daylight saving, before anything reads the clock.
        qputenv("TZ", "Europe/Berlin");
        // Makes the C library take up the changed TZ; setting the variable alone need not reach
        // conversions to local time.
        tzset();
        TestSupport::initApplication();
        Desk::Options options = QmlFixture::atOnce();
        // A clock that stands still: however long the run takes, the ages in the date texts come
        // out the same.
        options.clock = [] { return builtAt(); };
        const Desk desk(options);
    }
    // Qt Test calls this before each test function and again before each data row, so the guard
    // against warnings is set anew for every one of them.
    void init() { TestSupport::failOnAnyWarning(); }

    // Each row makes samples() run once. The values of a row go in by position, so their order and
    // types must follow the columns below; a new column needs a value in all five rows.
    void samples_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("guestName");
        QTest::addColumn<QString>("apartmentType");
        QTest::addColumn<QString>("bookingNumber");
        QTest::addColumn<QString>("imageAsset");
        QTest::addColumn<bool>("flagged");
        // The date itself rather than the text shown, since that text also depends on the moment
        // the list was built.
        QTest::addColumn<QDate>("movedOn");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("rent");
        QTest::addColumn<QString>("floorArea");
        QTest::addColumn<QString>("minimumStay");
        QTest::addColumn<QString>("securityDeposit");
        // Separate from `flagged`: rows 3 and 4 are flagged but not secured by card, so mixing up
        // the two fields fails there.
        QTest::addColumn<bool>("cardSecured");

        QTest::addRow("0") << 0 << "Maren Toll" << "Superior Premium" << "819078" << "assets/img/up1.png" << false
                           << QDate(2022, 9, 29) << "+61 (02) 4512 2222" << "THB50,000 per month" << "84sqm" << "2 months"
                           << "THB50,000" << false;
        QTest::addRow("1") << 1 << "Ysolde Varn" << "Deluxe Suite" << "D19078" << "assets/img/up2.png" << true
                           << QDate(2022, 10, 9) << "+61 (02) 999 2222" << "THB50,000 per month" << "84sqm" << "3 months"
                           << "THB10,000" << true;
        QTest::addRow("2") << 2 << "Corvin Haskel" << "Condo" << "D1A078" << "assets/img/up3.png" << false
                           << QDate(2022, 4, 29) << "+61 (02) 2345 0000" << "THB50,000 per month" << "80sqm" << "1 months"
                           << "THB20,000" << false;
        QTest::addRow("3") << 3 << "Bram Ostley" << "Condo" << "D1A178" << "assets/img/up4.png" << true
                           << QDate(2022, 5, 29) << "+61 (02) 3232 3212" << "THB300,000 per month" << "84sqm" << "3 months"
                           << "THB30,000" << false;
        QTest::addRow("4") << 4 << "Niles Garrow" << "Studio Apartment" << "F1A178" << "assets/img/up5.png" << true
                           << QDate(2022, 1, 29) << "+61 (02) 7777 2222" << "THB200,000 per month" << "81sqm" << "4 months"
                           << "THB20,000" << false;
    }

    void samples()
    {
        QFETCH(int, position);
        // `at` needs a position inside the list; the rows give 0 to 4.
        const BookingData &booking = bookedData().at(position);
        QTEST(booking.guestName, "guestName");
        QTEST(booking.apartmentType, "apartmentType");
        QTEST(booking.bookingNumber, "bookingNumber");
        QTEST(booking.imageAsset, "imageAsset");
        QTEST(booking.flagged, "flagged");
        // The text of the booking's date, the local midnight at its start, as seen when the list
        // was built.
        QFETCH(QDate, movedOn);
        QCOMPARE(booking.movingDate, dateFormating(movedOn.startOfDay(), builtAt()));
        // The location and local time are the same for all five bookings, so they are compared
        // here with fixed texts and have no column.
        QCOMPARE(booking.stayDetails.location, u"Sydney Australia");
        QCOMPARE(booking.stayDetails.localTime, u"12:22");
        QTEST(booking.stayDetails.phone, "phone");
        QTEST(booking.stayDetails.rent, "rent");
        QTEST(booking.stayDetails.floorArea, "floorArea");
        QTEST(booking.stayDetails.minimumStay, "minimumStay");
        QTEST(booking.stayDetails.securityDeposit, "securityDeposit");
        QTEST(booking.stayDetails.cardSecured, "cardSecured");
    }

    void builtOnce()
    {
        const QList<BookingData> &first = bookedData();
        const QList<BookingData> &second = bookedData();
        // Compares addresses, not contents: a second list with equal bookings would fail.
        QCOMPARE(&first, &second);
        QCOMPARE(first.size(), 5);
    }

    // A position outside the list selects no booking: every field the views show is empty.
    void selectionOutsideTheList_data()
    {
        QTest::addColumn<int>("position");
        QTest::addRow("before the first") << -1;
        // Five bookings take positions 0 to 4, so 5 is the first one past the end.
        QTest::addRow("just past the last") << 5;
        QTest::addRow("far away") << 1'000'000;
    }

    void selectionOutsideTheList()
    {
        QFETCH(int, position);
        MenuController controller;
        SelectedBooking *selected = controller.selectedBooking();
        // A new controller starts on the first booking. Its number being there shows that the
        // empty fields below come from the change of position, not from a selection that never
        // held anything.
        QCOMPARE(selected->bookingNumber(), u"819078");
        controller.changeApartmentIndex(position);
        for (const QString &field : {selected->guestName(), selected->bookingNumber(), selected->movingDate(),
                                     selected->rent(), selected->securityDeposit()})
            QCOMPARE(field, QString());
    }

    void model()
    {
        BookingListModel model;
        // Checks the model's general consistency as soon as it is made and goes on listening to
        // its signals; in this mode a breach is reported as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 5);
        const QModelIndex last = model.index(4, 0);
        QCOMPARE(last.data(BookingListModel::BookingNumberRole).toString(), u"F1A178");
        QCOMPARE(last.data(BookingListModel::FlaggedRole).toBool(), true);
        QCOMPARE(last.data(BookingListModel::ImageSourceRole).toUrl(), QUrl(u"image://pictures/assets/img/up5.png"_s));
        // Delegates reach a role by this name, so renaming it would break them without a compiler
        // error.
        QCOMPARE(model.roleNames().value(BookingListModel::MovingDateRole), "movingDate");
        // Every thumbnail the model names is bundled.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QUrl url = model.index(row).data(BookingListModel::ImageSourceRole).toUrl();
            QVERIFY2(QFile::exists(u':' + url.path()), qPrintable(url.toString()));
        }
    }

    // Views read the selected booking's fields by name, typed; one object follows the selection,
    // changed in place and announced once per change. Outside the list it shows no booking.
    void selectedBookingFromQml()
    {
        QmlFixture fixture;
        QQmlComponent component(&fixture.engine());
        // The three lower properties are bindings: they take new values only if the selected
        // booking announces its changes, which is what the comparisons below rely on.
        component.setData("import QtQuick\nimport Harrowlane\n"
                          "QtObject {\n"
                          "  property MenuController controller: MenuController {}\n"
                          "  property string number: controller.selectedBooking.bookingNumber\n"
                          "  property string deposit: controller.selectedBooking.securityDeposit\n"
                          "  property bool secured: controller.selectedBooking.cardSecured\n"
                          "}\n",
                          QUrl(u"qrc:/tests/selected.qml"_s));
        // Declared after the fixture, so the object is destroyed before the fixture and its
        // engine.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *controller = object->property("controller").value<MenuController *>();
        SelectedBooking *selected = controller->selectedBooking();
        // Watches from here on, so nothing announced while the object was being created is
        // counted.
        QSignalSpy changed(selected, &SelectedBooking::changed);
        QCOMPARE(object->property("number").toString(), u"819078");

        controller->changeApartmentIndex(4);
        QCOMPARE(object->property("number").toString(), u"F1A178");
        controller->changeApartmentIndex(1);
        QCOMPARE(object->property("deposit").toString(), u"THB10,000");
        // One for 0 to 4 and one for 4 to 1.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(controller->selectedBooking(), selected);

        controller->changeApartmentIndex(5);
        QCOMPARE(object->property("number").toString(), QString());
        QCOMPARE(object->property("deposit").toString(), QString());
        // Booking 1 is secured by card, so false here is a real change and not a value left over.
        QCOMPARE(object->property("secured").toBool(), false);
        controller->changeApartmentIndex(-1);
        // Going from 1 to 5 made the third announcement. Going from 5 to -1 adds none: both lie
        // outside the list, and the fields are already empty.
        QCOMPARE(changed.count(), 3);
    }
};

QTEST_MAIN(TestBookingData)
#include "tst_bookingdata.moc"
