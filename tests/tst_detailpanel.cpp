// SPDX-License-Identifier: MIT
#include "controllers/menucontroller.h"
#include "qmlfixture.h"
#include "theme/theme.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The detail panel: 630 high under the header bar, the selected booking's details, its own
// scrolling.
class TestDetailPanel : public QObject
{
    Q_OBJECT

    static QString value(QmlFixture &fixture, const QString &objectName)
    {
        return fixture.find(objectName)->property("value").toString();
    }
    // Turns the wheel over a scroller and waits until the content has come to rest.
    static void wheel(QmlFixture &fixture, QQuickItem *scroller, int angleDelta)
    {
        const QPointF point = scroller->mapToScene({scroller->width() / 2, scroller->height() / 2});
        QWheelEvent event(point, point, QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(fixture.window(), &event);
        fixture.settle();
        QTRY_VERIFY(!scroller->property("moving").toBool());
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    void geometry_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addRow("1280 x 720") << QSize(1280, 720);
        QTest::addRow("1280 x 1200") << QSize(1280, 1200);
        QTest::addRow("narrow 1000 x 900") << QSize(1000, 900);
    }

    // 630 high whatever the window; its content starts below the header bar's 50 and is inset 30.
    void geometry()
    {
        QFETCH(QSize, window);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen(window));
        auto *panel = fixture.find(u"detailPanel"_s);
        auto *pane = fixture.find(u"rightPane"_s);
        const QRectF panelBox = panel->mapRectToScene(panel->boundingRect());
        const QRectF paneBox = pane->mapRectToScene(pane->boundingRect());
        QCOMPARE(panelBox.height(), 630.0);
        QCOMPARE(panelBox.topLeft(), paneBox.topLeft());
        QCOMPARE(panelBox.width(), paneBox.width());

        auto *actionBar = fixture.find(u"actionBar"_s);
        const QRectF barBox = actionBar->mapRectToScene(actionBar->boundingRect());
        QVERIFY(barBox.top() >= panelBox.top() + 50 + 30);
        QCOMPARE(barBox.left(), panelBox.left() + 30);
        QCOMPARE(barBox.right(), panelBox.right() - 30);

        const QImage frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, barBox.topLeft() + QPointF(4, 4)), Theme::accentBlue());
        QCOMPARE(QmlFixture::pixel(frame, panelBox.topLeft() + QPointF(10, 60)), Theme::panelGrey());
        QCOMPARE(QmlFixture::pixel(frame, panelBox.bottomLeft() + QPointF(10, -5)), Theme::panelGrey());
        // Below the panel the white reply layer shows.
        QCOMPARE(QmlFixture::pixel(frame, panelBox.bottomLeft() + QPointF(10, 3)), Theme::white());
        // The confirm and reject buttons sit 10 apart at the bar's end, on white.
        auto *confirm = fixture.find(u"confirmButton"_s);
        auto *reject = fixture.find(u"rejectButton"_s);
        QCOMPARE(reject->mapToScene({0, 0}).x() - confirm->mapToScene({confirm->width(), 0}).x(), 10.0);
        QCOMPARE(QmlFixture::pixel(frame, reject->mapToScene({3, reject->height() / 2})), Theme::white());
    }

    void follows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("rent");
        QTest::addColumn<QString>("minimumStay");
        QTest::addColumn<QString>("deposit");
        QTest::addRow("0") << 0 << "Superior Premium - 84sqm" << "THB50,000 per month" << "2 months" << "THB50,000";
        QTest::addRow("1") << 1 << "Deluxe Suite - 84sqm" << "THB50,000 per month" << "3 months" << "THB10,000";
        QTest::addRow("2") << 2 << "Condo - 80sqm" << "THB50,000 per month" << "1 months" << "THB20,000";
        QTest::addRow("3") << 3 << "Condo - 84sqm" << "THB300,000 per month" << "3 months" << "THB30,000";
        QTest::addRow("4") << 4 << "Studio Apartment - 81sqm" << "THB200,000 per month" << "4 months" << "THB20,000";
    }

    // The apartment box and its terms follow the selection.
    void follows()
    {
        QFETCH(int, index);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        fixture.click(fixture.find(u"bookingCard%1"_s.arg(index)));
        QTEST(fixture.find(u"apartmentTitle"_s)->property("text").toString(), "title");
        QTEST(value(fixture, u"rent"_s), "rent");
        QTEST(value(fixture, u"minimumStay"_s), "minimumStay");
        QTEST(value(fixture, u"securityDeposit"_s), "deposit");
        const QString movingDate = fixture.find(u"bookingCard%1"_s.arg(index))
                                       ->findChild<QQuickItem *>(u"movingDate"_s)->property("text").toString();
        QCOMPARE(value(fixture, u"checkedIn"_s), movingDate);
    }

    // The apartment box is 170 high; its picture fills two elevenths of it, stretched, and the
    // terms begin where it ends, without a seam of the box's grey between them, also where two
    // elevenths end within a pixel.
    void apartmentBox_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addRow("1920 x 1080") << QSizeF(1920, 1080);
        QTest::addRow("1280 x 720, a fractional share") << QSizeF(1280, 720);
    }

    void apartmentBox()
    {
        QFETCH(QSizeF, window);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen(window));
        auto *box = fixture.find(u"apartmentBox"_s);
        auto *picture = fixture.find(u"apartmentPicture"_s);
        auto *title = fixture.find(u"apartmentTitle"_s);
        QCOMPARE(box->height(), 170.0);
        // The terms begin within a pixel of two elevenths, where the picture ends.
        const qreal edge = title->mapToItem(box, {0, 0}).x();
        QVERIFY2(qAbs(edge - box->width() * 2 / 11) <= 1, qPrintable(QString::number(edge)));
        QCOMPARE(picture->property("paintedWidth").toReal(), picture->implicitWidth());
        QCOMPARE(picture->property("paintedHeight").toReal(), picture->implicitHeight());
        const QRectF drawn = picture->mapRectToItem(box, picture->boundingRect());
        QVERIFY2(drawn.left() <= 0.5 && drawn.right() >= edge && drawn.top() <= 0.5 && drawn.bottom() >= 169.5,
                 qPrintable(u"%1, %2, %3 x %4"_s.arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        // Decoded near the share's size, not at its stored 600 x 400.
        QVERIFY(drawn.width() < edge + 3 && drawn.height() < 170 + 3);
        // Beside the terms, down the whole box, the picture shows, not the box's grey.
        const QImage frame = fixture.grab();
        const qreal pixel = 1 / frame.devicePixelRatio();
        for (qreal y = 0.5; y < 170; y += 1) {
            const QPointF beside = box->mapToScene({edge - pixel / 2, y});
            QVERIFY2(QmlFixture::pixel(frame, beside) != Theme::highlightGrey(), qPrintable(u"at %1"_s.arg(y)));
        }
        // The terms fit inside the box.
        auto *deposit = fixture.find(u"securityDeposit"_s);
        QVERIFY(deposit->mapToItem(box, {0, deposit->height()}).y() <= 170);
    }

    // The panel scrolls on its own, with a navy thumb, and keeps its offset across selections.
    void scrolling()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *scroller = fixture.find(u"detailScroller"_s);
        QVERIFY(scroller->property("contentHeight").toReal() > scroller->height());
        wheel(fixture, scroller, -120);
        const qreal offset = scroller->property("contentY").toReal();
        QVERIFY(offset > 0);

        // The bar shows while the pointer rests on it.
        auto *bar = fixture.find(u"detailScrollBar"_s);
        auto *thumb = bar->property("contentItem").value<QQuickItem *>();
        fixture.hover(bar->mapToScene({bar->width() / 2, bar->height() / 2}));
        QTRY_COMPARE(thumb->opacity(), 1.0);
        QCOMPARE(QmlFixture::pixel(fixture.grab(), thumb->mapToScene({thumb->width() / 2, thumb->height() / 2})),
                 Theme::navy());

        fixture.click(fixture.find(u"bookingCard3"_s));
        QCOMPARE(fixture.find<MenuController>(u"menuController"_s)->getSelectedApartment(), 3);
        QCOMPARE(scroller->property("contentY").toReal(), offset);
    }

    // Pictures are loaded once: selecting other bookings neither recreates nor reloads them.
    void picturesLoadedOnce()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        QPointer<QQuickItem> picture = fixture.find(u"apartmentPicture"_s);
        QPointer<QQuickItem> thumbnail = fixture.find(u"bookingCard1"_s)->findChild<QQuickItem *>(u"thumbnail"_s);
        QCOMPARE(picture->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(thumbnail->property("status").toInt(), 1);
        QSignalSpy pictureReloads(picture.data(), SIGNAL(statusChanged(QQuickImageBase::Status)));
        QSignalSpy thumbnailReloads(thumbnail.data(), SIGNAL(statusChanged(QQuickImageBase::Status)));
        for (int i : {1, 4, 2, 0})
            fixture.click(fixture.find(u"bookingCard%1"_s.arg(i)));
        QCOMPARE(fixture.find(u"apartmentPicture"_s), picture.data());
        QCOMPARE(fixture.find(u"bookingCard1"_s)->findChild<QQuickItem *>(u"thumbnail"_s), thumbnail.data());
        QCOMPARE(pictureReloads.count(), 0);
        QCOMPARE(thumbnailReloads.count(), 0);
    }

    // The guest's name shows twice and follows the selection in both places.
    void guestNameTwice()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        fixture.click(fixture.find(u"bookingCard1"_s));
        QCOMPARE(fixture.find(u"guestHeading"_s)->property("text").toString(), u"Ysolde Varn");
        QCOMPARE(fixture.find(u"greeting"_s)->property("text").toString(), u"Dear Ysolde Varn");
        fixture.click(fixture.find(u"bookingCard4"_s));
        QCOMPARE(fixture.find(u"guestHeading"_s)->property("text").toString(), u"Niles Garrow");
        QCOMPARE(fixture.find(u"greeting"_s)->property("text").toString(), u"Dear Niles Garrow");
    }
};

QTEST_MAIN(TestDetailPanel)
#include "tst_detailpanel.moc"
