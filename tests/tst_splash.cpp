// SPDX-License-Identifier: MIT
#include "foldingcube.h"
#include "handover.h"
#include "routepreparation.h"
#include "qmlfixture.h"
#include "theme.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The splash page, its loading indicator and the hand-over to the main route.
class TestSplash : public QObject
{
    Q_OBJECT

    static constexpr int shortDelay = 400;
    // For tests that take the splash away before the delay ends: long enough for the page to be
    // built first even on a slow (sanitizer) build of a busy machine.
    static constexpr int takenAwayDelay = 1500;
    // For tests about the splash itself: the hand-over stays pending until the process ends.
    static constexpr int neverDuringTheTest = 3'600'000;

    static QObject *stackOf(QmlFixture &fixture) { return fixture.findObjectInWindow(u"navigation"_s); }
    static QQuickItem *currentPage(QmlFixture &fixture)
    {
        return stackOf(fixture)->property("currentItem").value<QQuickItem *>();
    }

    static int navyPixels(const QImage &frame, QRectF box)
    {
        int count = 0;
        for (qreal y = box.top(); y < box.bottom(); ++y)
            for (qreal x = box.left(); x < box.right(); ++x)
                count += QmlFixture::pixel(frame, {x, y}) == Theme::navy();
        return count;
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    void indicatorPlacement_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("left");
        QTest::addRow("1100 wide") << 1100 << 550.0;
        QTest::addRow("1280 wide") << 1280 << 1280 - 1280 / 2.2 - 50;
        QTest::addRow("2200 wide") << 2200 << 1150.0;
    }

    // The indicator's right edge is W / 2.2 from the right, its top 150 from the top.
    void indicatorPlacement()
    {
        HandOver::setDelayForTesting(neverDuringTheTest);
        QFETCH(int, width);
        QFETCH(qreal, left);
        QmlFixture fixture;
        QVERIFY(fixture.showApp({width, 720}));
        auto *indicator = fixture.findInWindow(u"loadingIndicator"_s);
        QVERIFY(indicator);
        const QRectF box = indicator->mapRectToScene(indicator->boundingRect());
        QCOMPARE(box.left(), left);
        QCOMPARE(box.top(), 150.0);
        QCOMPARE(box.size(), QSizeF(50, 50));
        QCOMPARE(indicator->property("color").value<QColor>(), Theme::navy());
        QCOMPARE(indicator->property("duration").toInt(), 2400);
        // The squares fold in turn; within a cycle they show whole.
        QTRY_VERIFY2(navyPixels(fixture.grab(), box) > 100, "the indicator is drawn in navy inside its box");
    }

    void indicatorFollowsResizes()
    {
        HandOver::setDelayForTesting(neverDuringTheTest);
        QmlFixture fixture;
        QVERIFY(fixture.showApp({1100, 720}));
        auto *indicator = fixture.findInWindow(u"loadingIndicator"_s);
        fixture.resize({1600, 900});
        const QRectF box = indicator->mapRectToScene(indicator->boundingRect());
        QCOMPARE(box.right(), 1600 - 1600 / 2.2);
        QCOMPARE(box.top(), 150.0);
    }

    // The four squares fold in turn: at any moment they are at different stages.
    void indicatorFoldsInTurn()
    {
        const auto first = FoldingCube::cubeState(0, 0.2);
        const auto second = FoldingCube::cubeState(1, 0.2);
        QVERIFY(first.opacity > 0 && first.opacity < 1); // unfolding
        QCOMPARE(second.opacity, 0.0);                   // not yet
        for (int cube = 0; cube < FoldingCube::cubeCount; ++cube) {
            // Each cube is whole half a cycle after it starts unfolding.
            const auto whole = FoldingCube::cubeState(cube, 0.5 + cube * 0.125);
            QCOMPARE(whole.opacity, 1.0);
            QCOMPARE(whole.scaleX * whole.scaleY, 1.0);
        }

        HandOver::setDelayForTesting(neverDuringTheTest);
        QmlFixture fixture;
        QVERIFY(fixture.showApp({1280, 720}));
        auto *indicator = fixture.findInWindow(u"loadingIndicator"_s);
        const qreal before = indicator->property("progress").toReal();
        QTRY_VERIFY(!qFuzzyCompare(indicator->property("progress").toReal(), before));
    }

    // Five seconds (here shortened) after the splash is set up, the main route replaces it:
    // once, leaving the main route alone in the stack.
    void handsOverOnce()
    {
        HandOver::setDelayForTesting(shortDelay);
        QElapsedTimer clock;
        clock.start();
        QmlFixture fixture;
        QVERIFY(fixture.showApp({1280, 720}));
        QPointer<QQuickItem> splash = currentPage(fixture);
        QCOMPARE(splash->objectName(), u"splashPage");
        QCOMPARE(stackOf(fixture)->property("depth").toInt(), 1);

        QTRY_COMPARE(currentPage(fixture)->objectName(), u"mainRoute");
        QVERIFY(clock.elapsed() >= shortDelay);
        QPointer<QQuickItem> mainRoute = currentPage(fixture);
        // The splash is removed once the page transition has ended.
        QTRY_VERIFY(splash.isNull());
        QCOMPARE(stackOf(fixture)->property("depth").toInt(), 1);

        QTest::qWait(2 * shortDelay);
        QCOMPARE(currentPage(fixture), mainRoute.data());
        QCOMPARE(stackOf(fixture)->property("depth").toInt(), 1);
        QCOMPARE(fixture.findAllInWindow(u"menuController"_s).size(), 1);
        // The main route starts on the first booking.
        QCOMPARE(mainRoute->findChild<QObject *>(u"menuController"_s)->property("apartmentIndex").toInt(), 0);
    }

    // While the splash shows, the main route is made ahead, drawn once beneath the splash and
    // then hidden: nothing of it can be seen, focused or reached before the hand-over, and no
    // notice shows.
    void routePreparedDuringTheSplash()
    {
        HandOver::setDelayForTesting(neverDuringTheTest);
        QmlFixture fixture;
        QVERIFY(fixture.showApp({1280, 720}));
        auto *preparation = fixture.window()->findChild<RoutePreparation *>();
        QVERIFY(preparation);
        QTRY_VERIFY(preparation->item());
        auto *route = fixture.findInWindow(u"mainRoute"_s);
        QVERIFY(route);
        QTRY_VERIFY(!route->isVisible());
        QCOMPARE(currentPage(fixture)->objectName(), u"splashPage");
        QCOMPARE(stackOf(fixture)->property("depth").toInt(), 1);
        QCOMPARE(fixture.findAllInWindow(u"menuController"_s).size(), 1);
        QQuickItem *notice = fixture.findInWindow(u"snackBar"_s);
        QVERIFY(!notice || !notice->isVisible());
        // Nothing of the route has the keyboard focus; the splash is what shows.
        QQuickItem *focused = fixture.window()->activeFocusItem();
        QVERIFY(!focused || !route->isAncestorOf(focused));
        // Where the side menu's navy column will be, the splash picture shows.
        QVERIFY(QmlFixture::pixel(fixture.grab(), {100, 400}) != Theme::navy());
    }

    // A route still compiling when the delay ends is handed over to once it is ready, once.
    void handOverWaitsForTheRoute()
    {
        HandOver::setDelayForTesting(shortDelay);
        QmlFixture fixture;
        QVERIFY(fixture.showSnippet("Item {\n"
                                    "  id: page\n"
                                    "  HandOver { objectName: 'handOver'; page: page; ready: false }\n"
                                    "}\n",
                                    {}, {800, 600}));
        auto *handOver = fixture.root()->findChild<HandOver *>(u"handOver"_s);
        QVERIFY(handOver);
        QSignalSpy due(handOver, &HandOver::due);
        QTest::qWait(shortDelay + 200);
        QCOMPARE(due.size(), 0);
        handOver->setReady(true);
        QCOMPARE(due.size(), 1);
        handOver->setReady(false);
        handOver->setReady(true);
        QCOMPARE(due.size(), 1);
    }

    // Without its picture the splash is a white page with the navy indicator, and still hands over.
    void missingPicture()
    {
        HandOver::setDelayForTesting(shortDelay);
        QmlFixture fixture;
        fixture.redirectUrl(QUrl(u"qrc:/assets/img/bg.png"_s), QUrl(u"qrc:/assets/img/missing.png"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Cannot open: qrc:/assets/img/missing.png"_s));
        QVERIFY(fixture.showApp({1100, 720}));
        const QImage frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, {10, 10}), Theme::white());
        QCOMPARE(QmlFixture::pixel(frame, {1090, 700}), Theme::white());
        QTRY_VERIFY(navyPixels(fixture.grab(), {550, 150, 50, 50}) > 100);
        QTRY_COMPARE(currentPage(fixture)->objectName(), u"mainRoute");
    }

    // A splash page that has left the window when its delay ends does not hand over.
    void abandonedWhenTheSplashHasLeft()
    {
        HandOver::setDelayForTesting(takenAwayDelay);
        QmlFixture fixture;
        QVERIFY(fixture.showSnippet("StackView {\n"
                                    "  initialItem: SplashPage { handOver.ready: true }\n"
                                    "}\n",
                                    {}, {800, 600}));
        auto *splash = fixture.root()->property("currentItem").value<QQuickItem *>();
        QVERIFY(splash);
        QSignalSpy due(splash->findChild<HandOver *>(), &HandOver::due);
        splash->setParentItem(nullptr);
        QTest::ignoreMessage(QtWarningMsg, "hand-over abandoned: the splash page is no longer shown");
        QTest::qWait(takenAwayDelay + 500);
        QCOMPARE(fixture.root()->property("currentItem").value<QQuickItem *>(), splash);
        QCOMPARE(due.size(), 0);
    }

    // The delay is never cancelled: a splash destroyed before it ends is reported when it fires.
    void abandonedWhenTheSplashIsGone()
    {
        HandOver::setDelayForTesting(takenAwayDelay);
        QmlFixture fixture;
        QVERIFY(fixture.showSnippet("StackView {\n"
                                    "  initialItem: Component { SplashPage { handOver.ready: true } }\n"
                                    "}\n",
                                    {}, {800, 600}));
        QMetaObject::invokeMethod(fixture.root(), "clear");
        QTest::ignoreMessage(QtWarningMsg, "hand-over abandoned: the splash page is no longer shown");
        QTest::qWait(takenAwayDelay + 500);
        QCOMPARE(fixture.root()->property("depth").toInt(), 0);
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
