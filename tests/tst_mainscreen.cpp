// SPDX-License-Identifier: MIT
#include "controllers/framekey.h"
#include "controllers/menucontroller.h"
#include "qmlfixture.h"
#include "theme/theme.h"

#include <cmath>
#include <QQmlEngine>
#include <QTest>

using namespace Qt::StringLiterals;

// The main screen's two layouts: a fixed side-menu column from 1100 logical pixels up, a drawer
// below.
class TestMainScreen : public QObject
{
    Q_OBJECT

    // The frame's drawer, the one its key opens; null where the frame offers none.
    static QObject *drawerOf(QmlFixture &fixture)
    {
        return fixture.find(u"mainScreen"_s)->property("drawer").value<QObject *>();
    }

    static void verifyWide(QmlFixture &fixture, qreal width)
    {
        auto *column = fixture.find(u"sideColumn"_s);
        auto *desk = fixture.find(u"bookingScreen"_s);
        QVERIFY(column->property("item").value<QQuickItem *>());
        QCOMPARE(column->x(), 0.0);
        // A sixth of the width, to the nearest whole pixel (the window's device pixels here),
        // where the desk begins and takes the rest.
        const qreal sixth = std::round(width / 6);
        QCOMPARE(column->width(), sixth);
        QCOMPARE(desk->x(), sixth);
        QCOMPARE(desk->width(), width - sixth);
        QVERIFY(!drawerOf(fixture));
    }

    static void verifyNarrow(QmlFixture &fixture, qreal width)
    {
        auto *column = fixture.find(u"sideColumn"_s);
        auto *desk = fixture.find(u"bookingScreen"_s);
        QVERIFY(!column->property("item").value<QQuickItem *>());
        QCOMPARE(desk->x(), 0.0);
        QCOMPARE(desk->width(), width);
        QObject *drawer = drawerOf(fixture);
        QVERIFY(drawer);
        QVERIFY(!drawer->property("visible").toBool());
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    void layout_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("wide");
        QTest::addRow("exactly 1100") << 1100.0 << true;
        QTest::addRow("1099.5") << 1099.5 << false;
        QTest::addRow("1280") << 1280.0 << true;
        QTest::addRow("1920") << 1920.0 << true;
        QTest::addRow("800") << 800.0 << false;
    }

    void layout()
    {
        QFETCH(qreal, width);
        QFETCH(bool, wide);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({width, 720}));
        if (wide)
            verifyWide(fixture, width);
        else
            verifyNarrow(fixture, width);
    }

    // What a user sees of the layout: the navy column beside the white desk, or the desk alone.
    void layoutColours()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1200, 720}));
        QImage frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, {5, 700}), Theme::navy());
        QCOMPARE(QmlFixture::pixel(frame, {1200 / 6.0 + 5, 700}), Theme::white());

        fixture.resize({1000, 720});
        frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, {5, 700}), Theme::white());
    }

    // Crossing the breakpoint while resizing switches the layout at once, both ways.
    void resizeAcrossTheBreakpoint()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        verifyWide(fixture, 1280);
        fixture.resize({1099, 720});
        verifyNarrow(fixture, 1099);
        fixture.resize({1100, 720});
        verifyWide(fixture, 1100);
    }

    void menuButton_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("opensDrawer");
        QTest::addRow("wide: no drawer, no effect") << 1280.0 << false;
        QTest::addRow("narrow: opens the drawer") << 1000.0 << true;
    }

    void menuButton()
    {
        QFETCH(qreal, width);
        QFETCH(bool, opensDrawer);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({width, 720}));
        const QImage before = fixture.grab();
        fixture.click(fixture.find(u"menuButton"_s));

        if (!opensDrawer) {
            QVERIFY(!drawerOf(fixture));
            QCOMPARE(QmlFixture::pixel(fixture.grab(), {width - 20, 300}), QmlFixture::pixel(before, {width - 20, 300}));
            return;
        }
        QObject *drawer = drawerOf(fixture);
        QTRY_COMPARE(drawer->property("position").toReal(), 1.0);
        // The drawer shows the side menu on its navy surface, over a desk darkened by the scrim
        // (white under black at 54 %).
        QImage frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, {5, 700}), Theme::navy());
        VERIFY_COLOUR(QmlFixture::pixel(frame, {width - 20, 700}), QColor(117, 117, 117), 1);

        // A second press while it is open changes nothing; a tap on the scrim closes it.
        auto *controller = fixture.find<MenuController>(u"menuController"_s);
        QVERIFY(controller->controlMenu());
        QCOMPARE(drawer->property("position").toReal(), 1.0);
        QTest::mouseClick(fixture.window(), Qt::LeftButton, {}, QPoint(int(width) - 20, 400));
        QTRY_VERIFY(!drawer->property("visible").toBool());
    }

    // On a narrow window the drawer also opens by a drag from the left edge.
    void edgeDragOpensTheDrawer()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1000, 720}));
        QObject *drawer = drawerOf(fixture);
        QQuickWindow *window = fixture.window();
        QTest::mousePress(window, Qt::LeftButton, {}, {1, 300});
        for (int x = 10; x <= 310; x += 20)
            QTest::mouseMove(window, {x, 300}, 5);
        QTest::mouseRelease(window, Qt::LeftButton, {}, {310, 300});
        QTRY_COMPARE(drawer->property("position").toReal(), 1.0);
    }

    // Widening the window while the drawer is open removes the drawer and shows the column.
    void widenWithTheDrawerOpen()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1000, 720}));
        fixture.click(fixture.find(u"menuButton"_s));
        QTRY_COMPARE(drawerOf(fixture)->property("position").toReal(), 1.0);
        fixture.resize({1400, 720});
        verifyWide(fixture, 1400);
        // The scrim goes with the drawer: none is left behind.
        QTRY_COMPARE(QmlFixture::pixel(fixture.grab(), {1400 - 20, 700}), Theme::white());
    }

    // The desk is one and the same across layout switches, so what was typed stays.
    void replyTextSurvivesLayoutSwitches()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *field = fixture.find(u"replyField"_s);
        fixture.click(field);
        fixture.typeText(u"See you in March"_s);
        QCOMPARE(field->property("text").toString(), u"See you in March");

        fixture.resize({1000, 720});
        QCOMPARE(fixture.find(u"replyField"_s)->property("text").toString(), u"See you in March");
        fixture.resize({1600, 720});
        QCOMPARE(fixture.find(u"replyField"_s)->property("text").toString(), u"See you in March");
    }
};

QTEST_MAIN(TestMainScreen)
#include "tst_mainscreen.moc"
