// SPDX-License-Identifier: MIT
#include "controllers/menucontroller.h"
#include "qmlfixture.h"
#include "theme/theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// The bookings desk: the cards, the selection, the header bar and the reply bar.
class TestBookingScreen : public QObject
{
    Q_OBJECT

    static QQuickItem *card(QmlFixture &fixture, int index)
    {
        return fixture.find(u"bookingCard%1"_s.arg(index));
    }
    static QString text(QmlFixture &fixture, const QString &objectName)
    {
        return fixture.find(objectName)->property("text").toString();
    }
    // Clicks a card, then takes the mouse away so no hover highlight tints what we probe.
    // A key pressed with `modifiers`, and everything it set going done.
    static void key(QmlFixture &fixture, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(fixture.window(), key, modifiers);
        fixture.settle();
    }

    // A megabyte of text in one line, as copied from a document.
    static QString longText()
    {
        const QString sentence = u"Please confirm the booking of the apartment for the dates below. "_s;
        QString text;
        while (text.size() < 1'000'000)
            text += sentence;
        return text.left(1'000'000);
    }

    static void select(QmlFixture &fixture, int index)
    {
        QQuickItem *selected = card(fixture, index);
        fixture.click(selected);
        fixture.hover({fixture.window()->width() - 5.0, 5.0});
        // Until its press ink has gone too, which a frame grabbed later would show on it.
        QTRY_VERIFY(selected->property("selected").toBool() && !selected->property("hovered").toBool()
                    && !selected->property("down").toBool() && DeskItems::inkAtRest(selected));
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    void firstDisplay()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        QCOMPARE(text(fixture, u"headerNumber"_s), u"#819078");
        const QImage frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, DeskItems::cardBackground(card(fixture, 0))), Theme::highlightGrey());
        for (int i = 1; i < 5; ++i)
            QCOMPARE(QmlFixture::pixel(frame, DeskItems::cardBackground(card(fixture, i))), Theme::white());

        // The header bar: 50 high, white, over the panel's top band.
        auto *header = fixture.find(u"headerBar"_s);
        QCOMPARE(header->height(), 50.0);
        const QPointF headerTopLeft = header->mapToScene({0, 0});
        QCOMPARE(QmlFixture::pixel(frame, headerTopLeft + QPointF(header->width() / 2, 45)), Theme::white());
        QCOMPARE(QmlFixture::pixel(frame, headerTopLeft + QPointF(header->width() / 2, 55)), Theme::panelGrey());
    }

    // The cards follow the sample list, without gaps, each with its status dot.
    void cards()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        const QImage frame = fixture.grab();
        const QList<QColor> dots{Theme::blue(), Theme::red(), Theme::blue(), Theme::red(), Theme::red()};
        const QStringList numbers{u"819078"_s, u"D19078"_s, u"D1A078"_s, u"D1A178"_s, u"F1A178"_s};
        for (int i = 0; i < 5; ++i) {
            QQuickItem *c = card(fixture, i);
            QCOMPARE(c->findChild<QQuickItem *>(u"bookingNumber"_s)->property("text").toString(), numbers.at(i));
            auto *dot = c->findChild<QQuickItem *>(u"statusDot"_s);
            QCOMPARE(dot->size(), QSizeF(10, 10));
            QCOMPARE(QmlFixture::pixel(frame, dot->mapToScene({5, 5})), dots.at(i));
            if (i > 0)
                QCOMPARE(c->mapToScene({0, 0}).y(), card(fixture, i - 1)->mapToScene({0, c->height()}).y());
            // The rule along each card's bottom.
            const QColor rule = QmlFixture::pixel(frame, c->mapToScene({c->width() / 2, c->height() - 0.5}));
            QVERIFY2(rule.lightness() < 240, qPrintable(rule.name()));
        }
        QCOMPARE(card(fixture, 4)->findChild<QQuickItem *>(u"apartmentType"_s)->property("text").toString(),
                 u"Studio Apartment");
        QVERIFY(card(fixture, 2)->findChild<QQuickItem *>(u"movingDate"_s)->property("text").toString().startsWith(u"Apr 29 - "));
    }

    void selection_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("cardSecured");
        QTest::addRow("Maren Toll") << 0 << "#819078" << "Maren Toll" << "+61 (02) 4512 2222" << false;
        QTest::addRow("Ysolde Varn") << 1 << "#D19078" << "Ysolde Varn" << "+61 (02) 999 2222" << true;
        QTest::addRow("Corvin Haskel") << 2 << "#D1A078" << "Corvin Haskel" << "+61 (02) 2345 0000" << false;
        QTest::addRow("Bram Ostley") << 3 << "#D1A178" << "Bram Ostley" << "+61 (02) 3232 3212" << false;
        QTest::addRow("Niles Garrow") << 4 << "#F1A178" << "Niles Garrow" << "+61 (02) 7777 2222" << false;
    }

    // A tap selects a card through the controller, and everything on the right follows.
    void selection()
    {
        QFETCH(int, index);
        QFETCH(QString, guest);
        QFETCH(bool, cardSecured);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        // Start elsewhere, so that every row is a real change.
        auto *controller = fixture.find<MenuController>(u"menuController"_s);
        select(fixture, index == 2 ? 3 : 2);

        select(fixture, index);
        QCOMPARE(controller->getSelectedApartment(), index);
        QTEST(text(fixture, u"headerNumber"_s), "number");
        QCOMPARE(text(fixture, u"guestHeading"_s), guest);
        QCOMPARE(text(fixture, u"greeting"_s), u"Dear "_s + guest);
        QCOMPARE(fixture.find(u"from"_s)->property("value").toString(), u"Sydney Australia");
        QTEST(fixture.find(u"phone"_s)->property("value").toString(), "phone");
        QCOMPARE(fixture.find(u"localTime"_s)->property("value").toString(), u"12:22");

        const QImage frame = fixture.grab();
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(QmlFixture::pixel(frame, DeskItems::cardBackground(card(fixture, i))),
                     i == index ? Theme::highlightGrey() : Theme::white());
        }
        // The card check mark is blue accent only for the booking secured by card.
        auto *check = fixture.find(u"cardCheckButton"_s);
        QCOMPARE(Pixels::count(frame, check, Pixels::like(Theme::blueAccent())) > 0, cardSecured);
        QCOMPARE(Pixels::count(frame, check, Pixels::like(Theme::grey())) > 0, !cardSecured);
    }

    // A second tap on the selected card stores nothing and announces nothing.
    void tapOnTheSelectedCard()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *controller = fixture.find<MenuController>(u"menuController"_s);
        select(fixture, 4);
        QSignalSpy changed(controller, &MenuController::apartmentIndexChanged);
        select(fixture, 4);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(text(fixture, u"headerNumber"_s), u"#F1A178");
        select(fixture, 0);
        QCOMPARE(changed.count(), 1);
    }

    // Every action control is enabled and answers a press, but changes nothing.
    void actionsChangeNothing_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addRow("overflow") << u"overflowButton"_s;
        QTest::addRow("print") << u"printButton"_s;
        QTest::addRow("confirm") << u"confirmButton"_s;
        QTest::addRow("reject") << u"rejectButton"_s;
        QTest::addRow("card check") << u"cardCheckButton"_s;
        QTest::addRow("paid") << u"paidButton"_s;
        QTest::addRow("send reply") << u"sendButton"_s;
    }

    void actionsChangeNothing()
    {
        QFETCH(QString, control);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        select(fixture, 1);
        auto *field = fixture.find(u"replyField"_s);
        fixture.click(field);
        fixture.typeText(u"Draft"_s);

        auto *button = fixture.find(control);
        QVERIFY(button->isEnabled());
        QSignalSpy pressed(button, SIGNAL(pressed()));
        QSignalSpy clicked(button, SIGNAL(clicked()));
        fixture.click(button);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(fixture.find<MenuController>(u"menuController"_s)->getSelectedApartment(), 1);
        QCOMPARE(text(fixture, u"headerNumber"_s), u"#D19078");
        QCOMPARE(field->property("text").toString(), u"Draft");
        QCOMPARE(fixture.find<QObject>(u"messenger"_s)->property("phase").toInt(), 0);
    }

    // A press shows its ink inside the pressed card only, never over its neighbours.
    void pressInkStaysInItsCard()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        QQuickItem *pressed = card(fixture, 2);
        const QPoint at = pressed->mapToScene({pressed->width() / 2, pressed->height() / 2}).toPoint();
        QTest::mousePress(fixture.window(), Qt::LeftButton, {}, at);
        const auto release = qScopeGuard([&] { QTest::mouseRelease(fixture.window(), Qt::LeftButton, {}, at); });
        QTRY_VERIFY(QmlFixture::pixel(fixture.grab(), QPointF(at) + QPointF(30, 0)) != Theme::white());
        const QImage frame = fixture.grab();

        for (int neighbour : {1, 3}) {
            QQuickItem *other = card(fixture, neighbour);
            for (qreal x : {other->width() / 4, other->width() / 2, other->width() * 3 / 4})
                QCOMPARE(QmlFixture::pixel(frame, other->mapToScene({x, neighbour == 1 ? other->height() - 4 : 4})), Theme::white());
        }
    }

    // What is typed stays in the reply field, whichever booking is selected.
    void replyTextSurvivesSelection()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *field = fixture.find(u"replyField"_s);
        auto *hint = fixture.find(u"replyHint"_s);
        QVERIFY(hint->isVisible());
        fixture.click(field);
        fixture.typeText(u"Yes, the desk stays"_s);
        QVERIFY(!hint->isVisible());
        select(fixture, 3);
        select(fixture, 0);
        QCOMPARE(field->property("text").toString(), u"Yes, the desk stays");
    }

    // The reply bar sits at the bottom of the right pane, inset 16 on both sides, in a white,
    // borderless box.
    void replyBarPlacement()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *pane = fixture.find(u"rightPane"_s);
        auto *bar = fixture.find(u"replyBar"_s);
        const QRectF paneBox = pane->mapRectToScene(pane->boundingRect());
        const QRectF barBox = bar->mapRectToScene(bar->boundingRect());
        QCOMPARE(barBox.left(), paneBox.left() + 16);
        QCOMPARE(barBox.right(), paneBox.right() - 16);
        QCOMPARE(barBox.bottom(), 720.0);
        QCOMPARE(paneBox.height(), 720.0);
        auto *field = fixture.find(u"replyField"_s);
        const QImage frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, field->mapToScene({field->width() / 2, 2})), Theme::white());
        auto *send = fixture.find(u"sendButton"_s);
        QCOMPARE(QmlFixture::pixel(frame, send->mapToScene({3, 3})), Theme::accentBlue());
        QCOMPARE(send->mapToScene({send->width(), 0}).x(), field->mapToScene({field->width(), 0}).x() - 8);
    }

    // Typing in the reply field is undone and redone as before, and so is a whole field pasted
    // over it.
    void replyUndo()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *field = fixture.find(u"replyField"_s);
        fixture.click(field);
        fixture.typeText(u"Dear guest"_s);
        key(fixture, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->property("text").toString(), QString());
        key(fixture, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field->property("text").toString(), u"Dear guest");

        QGuiApplication::clipboard()->setText(longText());
        key(fixture, Qt::Key_A, Qt::ControlModifier);
        key(fixture, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->property("length").toInt(), field->property("maximumLength").toInt());
        key(fixture, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->property("text").toString(), u"Dear guest");
    }

    // A megabyte pasted and mostly deleted again leaves the field working where the cursor was:
    // typing goes on there and is undone as usual. The field keeps no history of that delete, which
    // would hold every character of the paste for as long as the desk runs.
    void replyAfterLongPaste()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *field = fixture.find(u"replyField"_s);
        fixture.click(field);
        QGuiApplication::clipboard()->setText(longText());
        key(fixture, Qt::Key_V, Qt::ControlModifier);
        const QString pasted = field->property("text").toString();
        const QString kept = pasted.left(5000) + pasted.mid(30000);
        // Selected back from the 30000th character to the 5000th, as with the mouse, and deleted.
        QVERIFY(QMetaObject::invokeMethod(field, "select", Q_ARG(int, 30000), Q_ARG(int, 5000)));
        key(fixture, Qt::Key_Delete);
        QCOMPARE(field->property("text").toString(), kept);

        key(fixture, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->property("text").toString(), kept);
        fixture.typeText(u"Thanks"_s);
        QCOMPARE(field->property("text").toString(), pasted.left(5000) + u"Thanks"_s + pasted.mid(30000));
        key(fixture, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->property("text").toString(), kept);
        key(fixture, Qt::Key_A, Qt::ControlModifier);
        key(fixture, Qt::Key_Delete);
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY(fixture.find(u"replyHint"_s)->isVisible());
    }

    // Thumbnails are scaled down into their share of the card and 38 high, never enlarged, and
    // decoded at that size: what is kept of each is what is shown.
    void thumbnails_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addRow("wide window, the height binds") << QSizeF(1920, 1080);
        QTest::addRow("usual window, the share's width binds") << QSizeF(1280, 720);
    }

    void thumbnails()
    {
        QFETCH(QSizeF, window);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen(window));
        for (int i = 0; i < 5; ++i) {
            auto *image = card(fixture, i)->findChild<QQuickItem *>(u"thumbnail"_s);
            QVERIFY(image);
            QCOMPARE(image->property("status").toInt(), 1); // Image.Ready
            const QSize natural = QImageReader(u":"_s + image->property("source").toUrl().path()).size();
            QVERIFY(!natural.isEmpty());
            const qreal share = image->parentItem()->width();
            QVERIFY(image->height() <= 38);
            QVERIFY(image->width() <= share);
            QVERIFY(image->width() <= natural.width());
            QVERIFY(image->height() <= natural.height());
            // Fills its box along the side that binds.
            QVERIFY(qAbs(image->width() - share) < 1 || qAbs(image->height() - 38) < 1);
            const qreal paintedWidth = image->property("paintedWidth").toReal();
            const qreal paintedHeight = image->property("paintedHeight").toReal();
            QVERIFY2(qAbs(paintedWidth - paintedHeight * natural.width() / natural.height()) <= 1,
                     qPrintable(u"painted %1 x %2"_s.arg(paintedWidth).arg(paintedHeight)));
            // Decoded at the size it is drawn, to the pixel.
            QVERIFY(image->implicitWidth() <= std::ceil(share));
            QVERIFY(image->implicitHeight() <= 38);
        }
    }
};

QTEST_MAIN(TestBookingScreen)
#include "tst_bookingscreen.moc"
