// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "qmlfixture.h"
#include "scene/nextframe.h"
#include "splash/foldingcube.h"
#include "splash/handover.h"
#include "splash/routepreparation.h"
#include "steppedanimationclock.h"
#include "theme/theme.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>
#include <QQmlComponent>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// Notes, on a test's clock, when a signal first came.
class Moment : public QObject
{
    Q_OBJECT

public:
    explicit Moment(const QElapsedTimer &clock)
        : m_clock(clock)
    {
    }
    qint64 at = -1; // nanoseconds on the clock, or -1 while the signal has not come

public Q_SLOTS:
    void note()
    {
        if (at < 0)
            at = m_clock.nsecsElapsed();
    }

private:
    const QElapsedTimer &m_clock;
};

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

    static ExpectedMessages::Pattern abandoned()
    {
        return {u"harrowlane.splash"_s, QRegularExpression(u"^hand-over abandoned: the splash page is no longer shown$"_s),
                QtWarningMsg};
    }

    // The hand-over's note that the delay ended before the next page was ready.
    static ExpectedMessages::Pattern delayEndedFirst()
    {
        return {u"harrowlane.splash"_s, QRegularExpression(u"^the splash's delay has ended before the desk was made"_s),
                QtInfoMsg};
    }

    static QObject *stackOf(QmlFixture &fixture) { return fixture.findObjectInWindow(u"navigation"_s); }

    // The console lines of a splash picture that is not there: the desk's, then the view's.
    static void ignoreMissingPicture()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"picture not found: :/assets/img/missing.png"_s));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"Failed to get image from provider: image://pictures/assets/img/missing.png"_s));
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    // The real delay, once: the main route takes the splash page's place five seconds after the
    // window's first frame is on screen, never sooner (to the millisecond), and well within the
    // sixth second.
    void handsOverFiveSecondsAfterTheFirstFrame()
    {
        QElapsedTimer clock;
        clock.start();
        qint64 firstFrame = -1;
        // The desk with its own delay, as users get it.
        QmlFixture fixture(Desk::Options{});
        QQuickWindow *window = fixture.startApp({1280, 720});
        QVERIFY(window);
        afterNextFrame(window, this, [&](const QElapsedTimer &sinceSwap) {
            firstFrame = clock.nsecsElapsed() - sinceSwap.nsecsElapsed();
        });
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The navigation is made behind the splash after its first frame.
        QTRY_VERIFY(stackOf(fixture));
        Moment replaced(clock);
        connect(stackOf(fixture), SIGNAL(currentItemChanged()), &replaced, SLOT(note()));
        QCOMPARE(fixture.currentPage()->objectName(), u"splashPage");

        QTRY_VERIFY_WITH_TIMEOUT(replaced.at >= 0, 10'000);
        QCOMPARE(fixture.currentPage()->objectName(), u"mainRoute");
        QVERIFY(firstFrame >= 0);
        const qint64 afterFirstFrame = qRound64((replaced.at - firstFrame) / 1e6);
        qInfo() << "handed over" << afterFirstFrame << "ms after the first frame";
        QVERIFY2(afterFirstFrame >= 5000, qPrintable(u"handed over %1 ms after the first frame"_s.arg(afterFirstFrame)));
        QVERIFY2(afterFirstFrame < 6000, qPrintable(u"handed over %1 ms after the first frame"_s.arg(afterFirstFrame)));
    }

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
        QFETCH(int, width);
        QFETCH(qreal, left);
        QmlFixture fixture(QmlFixture::handingOverAfter(neverDuringTheTest));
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
        QTRY_VERIFY2(Pixels::count(fixture.grab(), box, Pixels::like(Theme::navy())) > 100,
                     "the indicator is drawn in navy inside its box");
    }

    void indicatorCycle_data()
    {
        QTest::addColumn<QByteArray>("indicator"); // empty: the splash page's own
        QTest::addColumn<int>("cycle");
        QTest::addRow("the splash page's indicator") << QByteArray() << 2400;
        QTest::addRow("an indicator told 1000 ms")
            << "FoldingCube { objectName: 'loadingIndicator'; width: 50; height: 50; color: 'black'; duration: 1000 }"_ba
            << 1000;
    }

    // The indicator goes round once per cycle: with animation time stepped 100 ms at a time, its
    // progress follows the clock and its drawing comes back, and not before a whole cycle.
    void indicatorCycle()
    {
        QFETCH(QByteArray, indicator);
        QFETCH(int, cycle);
        SteppedAnimationClock clock;
        QmlFixture fixture(QmlFixture::handingOverAfter(neverDuringTheTest));
        if (indicator.isEmpty())
            QVERIFY(fixture.showApp({1100, 720}));
        else
            QVERIFY(fixture.showSnippet("Item { " + indicator + " }", {}, {100, 100}));
        auto *cube = fixture.findInWindow(u"loadingIndicator"_s);
        const QRect box = cube->mapRectToScene(cube->boundingRect()).toRect();
        // From the first step on, the animation runs on the stepped time alone.
        clock.step(100);
        const qreal start = cube->property("progress").toReal();
        const QImage first = fixture.grab().copy(box);

        for (int t = 100; t <= cycle; t += 100) {
            clock.step(100);
            const qreal expected = std::fmod(start + qreal(t) / cycle, 1.0);
            const qreal progress = cube->property("progress").toReal();
            QVERIFY2(qAbs(progress - expected) < 1e-9, qPrintable(u"%1 at %2 ms"_s.arg(progress).arg(t)));
            if (t == cycle / 2)
                QVERIFY2(fixture.grab().copy(box) != first, "half a cycle on, the indicator looks the same");
        }
        QCOMPARE(fixture.grab().copy(box), first);
    }

    void pictureCoversThePage_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addRow("as drawn, 1280 x 720") << QSize(1280, 720);
        QTest::addRow("taller, cut at the sides") << QSize(1100, 1000);
        QTest::addRow("wider, cut at the top and bottom") << QSize(2200, 720);
    }

    // The splash picture covers the page: its middle, as much of it as the page's proportions
    // take (in whole pixels of the picture), scaled to fill the page. Away from the indicator every
    // pixel of the frame is the picture so drawn.
    void pictureCoversThePage()
    {
        QFETCH(QSize, window);
        QmlFixture fixture(QmlFixture::handingOverAfter(neverDuringTheTest));
        QVERIFY(fixture.showApp(window));
        // The picture drawn so, on the CPU.
        const QImage picture(u":/assets/img/bg.png"_s);
        const qreal widthScale = qreal(window.width()) / picture.width();
        const qreal heightScale = qreal(window.height()) / picture.height();
        QRect shown(QPoint(0, 0), picture.size());
        if (widthScale > heightScale) {
            shown.setHeight(int(heightScale / widthScale * picture.height()));
            shown.moveTop(int(std::ceil((picture.height() - shown.height()) / 2.0)));
        } else {
            shown.setWidth(int(widthScale / heightScale * picture.width()));
            shown.moveLeft(int(std::ceil((picture.width() - shown.width()) / 2.0)));
        }
        QImage covered(window, QImage::Format_RGB32);
        QPainter painter(&covered);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), window), picture.convertToFormat(QImage::Format_RGB32), shown);
        painter.end();
        auto *indicator = fixture.findInWindow(u"loadingIndicator"_s);
        const QRect indicatorBox = indicator->mapRectToScene(indicator->boundingRect()).toAlignedRect();

        const QImage frame = fixture.grab().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(frame.size(), window);
        qsizetype differing = 0;
        QStringList wrong;
        for (int y = 0; y < window.height(); ++y) {
            for (int x = 0; x < window.width(); ++x) {
                if (indicatorBox.contains(x, y) || frame.pixel(x, y) == covered.pixel(x, y))
                    continue;
                if (++differing <= 5)
                    wrong << u"%1,%2 %3"_s.arg(x).arg(y).arg(Pixels::describe(frame.pixelColor(x, y), covered.pixelColor(x, y)));
            }
        }
        QVERIFY2(differing == 0, qPrintable(u"%1 pixels differ: "_s.arg(differing) + wrong.join(u"; "_s)));
    }

    void indicatorFollowsResizes()
    {
        QmlFixture fixture(QmlFixture::handingOverAfter(neverDuringTheTest));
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

        QmlFixture fixture(QmlFixture::handingOverAfter(neverDuringTheTest));
        QVERIFY(fixture.showApp({1280, 720}));
        auto *indicator = fixture.findInWindow(u"loadingIndicator"_s);
        const qreal before = indicator->property("progress").toReal();
        QTRY_VERIFY(!qFuzzyCompare(indicator->property("progress").toReal(), before));
    }

    // Five seconds (here shortened) after the splash is set up, the main route replaces it:
    // once, leaving the main route alone in the stack.
    void handsOverOnce()
    {
        QElapsedTimer clock;
        clock.start();
        QmlFixture fixture(QmlFixture::handingOverAfter(shortDelay));
        QVERIFY(fixture.startApp({1280, 720}));
        // The splash is the first page, watched from before anything is drawn, however soon the
        // hand-over comes.
        QPointer<QQuickItem> splash = fixture.findInWindow(u"splashPage"_s);
        QVERIFY(splash);
        QPointer<HandOver> handOver = splash->findChild<HandOver *>();
        QSignalSpy due(handOver, &HandOver::due);

        QTRY_VERIFY(fixture.currentPage() && fixture.currentPage()->objectName() == u"mainRoute");
        QCOMPARE(due.size(), 1);
        QVERIFY(clock.elapsed() >= shortDelay);
        QPointer<QQuickItem> mainRoute = fixture.currentPage();
        QSignalSpy replaced(stackOf(fixture), SIGNAL(currentItemChanged()));
        // The splash is removed once the page transition has ended, and its hand-over with it: no
        // second hand-over can follow.
        QTRY_VERIFY(splash.isNull());
        QVERIFY(handOver.isNull());
        QCOMPARE(stackOf(fixture)->property("depth").toInt(), 1);
        QCOMPARE(replaced.size(), 0);
        QCOMPARE(due.size(), 1);
        QCOMPARE(fixture.currentPage(), mainRoute.data());
        QCOMPARE(stackOf(fixture)->property("depth").toInt(), 1);
        QCOMPARE(fixture.findAllInWindow(u"menuController"_s).size(), 1);
        // The main route starts on the first booking.
        QCOMPARE(mainRoute->findChild<QObject *>(u"menuController"_s)->property("apartmentIndex").toInt(), 0);
    }

    // The splash page is released only once the frame that ends the page transition is drawn:
    // the software scene graph, given that frame with the page's items gone as well, can leave
    // the main screen as the step before showed it, a 256th short of opaque. Here the end of the
    // transition, and what it sets going, is handled before the next frame, as on a loaded machine.
    void splashReleasedAfterTheLastFrame()
    {
        SteppedAnimationClock clock;
        QmlFixture fixture(QmlFixture::handingOverAfter(shortDelay));
        QVERIFY(fixture.startApp({1280, 720}));
        QPointer<QQuickItem> splash = fixture.findInWindow(u"splashPage"_s);
        QVERIFY(splash);
        // The transition starts and waits at its first step for the clock.
        QTRY_VERIFY(fixture.currentPage() && fixture.currentPage()->objectName() == u"mainRoute");
        QObject *navigation = stackOf(fixture);
        QQuickItem *route = fixture.currentPage();
        clock.step(100);
        QVERIFY(navigation->property("busy").toBool());
        QVERIFY(route->opacity() > 0 && route->opacity() < 1);

        clock.step(100);
        QVERIFY(!navigation->property("busy").toBool());
        QCOMPARE(route->opacity(), 1.0);
        QVERIFY(!splash->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(splash, "the splash page went before the frame that ends the transition was drawn");
        QCOMPARE(QmlFixture::pixel(fixture.grab(), {5, 560}), Theme::navy());
        QTRY_VERIFY(splash.isNull());
    }

    // The main screen ends exactly opaque however close to the end of the page transition its
    // last frame before the end comes: with frames a millisecond apart, one comes when an eased
    // fade is within a millionth of opaque, which must not leave the screen a step off every
    // colour.
    void endsExactlyOpaque_data()
    {
        QTest::addColumn<int>("frameInterval");
        QTest::addRow("60 frames a second") << 16;
        QTest::addRow("200 frames a second") << 5;
        QTest::addRow("1000 frames a second") << 1;
    }
    void endsExactlyOpaque()
    {
        QFETCH(int, frameInterval);
        SteppedAnimationClock clock;
        QmlFixture fixture(QmlFixture::handingOverAfter(shortDelay));
        QVERIFY(fixture.startApp({1280, 720}));
        QTRY_VERIFY(fixture.currentPage() && fixture.currentPage()->objectName() == u"mainRoute");
        QObject *navigation = stackOf(fixture);
        QImage frame;
        for (int t = 0; navigation->property("busy").toBool(); t += frameInterval) {
            QVERIFY2(t < 1000, "the page transition does not end");
            clock.step(frameInterval);
            frame = fixture.grab();
        }
        QCOMPARE(QmlFixture::pixel(frame, {5, 560}), Theme::navy());
        QCOMPARE(QmlFixture::pixel(frame, {1275, 600}), Theme::panelGrey());
        auto *card = fixture.find(u"bookingCard0"_s);
        QCOMPARE(QmlFixture::pixel(frame, card->mapToScene({card->width() - 3, 3})), Theme::highlightGrey());
    }

    // While the splash shows, the main route is made ahead, drawn once beneath the splash and
    // then hidden: nothing of it can be seen, focused or reached before the hand-over, and no
    // notice shows.
    void routePreparedDuringTheSplash()
    {
        QmlFixture fixture(QmlFixture::handingOverAfter(neverDuringTheTest));
        QVERIFY(fixture.showApp({1280, 720}));
        auto *preparation = fixture.window()->findChild<RoutePreparation *>();
        QVERIFY(preparation);
        QTRY_VERIFY(preparation->item());
        auto *route = fixture.findInWindow(u"mainRoute"_s);
        QVERIFY(route);
        QTRY_VERIFY(!route->isVisible());
        QCOMPARE(fixture.currentPage()->objectName(), u"splashPage");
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

    // A route still compiling when the delay ends is handed over to once it is ready, once. The
    // moment the delay ends is read from the hand-over's log, as a developer reads it.
    void handOverWaitsForTheRoute()
    {
        QLoggingCategory::setFilterRules(u"harrowlane.splash.info=true"_s);
        const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        ExpectedMessages console({delayEndedFirst()});
        QmlFixture fixture;
        QVERIFY(fixture.showSnippet("Item {\n"
                                    "  id: page\n"
                                    "  HandOver { objectName: 'handOver'; page: page; ready: false; delay: "
                                        + QByteArray::number(shortDelay) + " }\n"
                                    "}\n",
                                    {}, {800, 600}));
        auto *handOver = fixture.root()->findChild<HandOver *>(u"handOver"_s);
        QVERIFY(handOver);
        QSignalSpy due(handOver, &HandOver::due);
        QTRY_COMPARE(console.count(0), 1);
        QCOMPARE(due.size(), 0);
        handOver->setReady(true);
        QCOMPARE(due.size(), 1);
        handOver->setReady(false);
        handOver->setReady(true);
        QCOMPARE(due.size(), 1);
        QCOMPARE(console.count(0), 1);
    }

    // Without its picture the splash is a white page with the navy indicator, and still hands over.
    void missingPicture()
    {
        const QUrl picture(u"image://pictures/assets/img/bg.png"_s);
        const QUrl missing(u"image://pictures/assets/img/missing.png"_s);
        {
            // Looked at while it stays.
            QmlFixture fixture(QmlFixture::handingOverAfter(neverDuringTheTest));
            fixture.redirectUrl(picture, missing);
            ignoreMissingPicture();
            QVERIFY(fixture.showApp({1100, 720}));
            const QImage frame = fixture.grab();
            QCOMPARE(QmlFixture::pixel(frame, {10, 10}), Theme::white());
            QCOMPARE(QmlFixture::pixel(frame, {1090, 700}), Theme::white());
            QTRY_VERIFY(Pixels::count(fixture.grab(), {550, 150, 50, 50}, Pixels::like(Theme::navy())) > 100);
        }
        QmlFixture fixture(QmlFixture::handingOverAfter(shortDelay));
        fixture.redirectUrl(picture, missing);
        ignoreMissingPicture();
        QVERIFY(fixture.startApp({1100, 720}));
        QTRY_VERIFY(fixture.currentPage() && fixture.currentPage()->objectName() == u"mainRoute");
    }

    // A splash page that has left the window when its delay ends does not hand over.
    void abandonedWhenTheSplashHasLeft()
    {
        ExpectedMessages console({abandoned()});
        QmlFixture fixture;
        QVERIFY(fixture.showSnippet("StackView {\n"
                                    "  initialItem: SplashPage { handOver.ready: true; handOverDelay: "
                                        + QByteArray::number(takenAwayDelay) + " }\n"
                                    "}\n",
                                    {}, {800, 600}));
        auto *splash = fixture.root()->property("currentItem").value<QQuickItem *>();
        QVERIFY(splash);
        QSignalSpy due(splash->findChild<HandOver *>(), &HandOver::due);
        splash->setParentItem(nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(console.count(0), 1, 2 * takenAwayDelay);
        QCOMPARE(fixture.root()->property("currentItem").value<QQuickItem *>(), splash);
        QCOMPARE(due.size(), 0);
    }

    // The delay is never cancelled: a splash destroyed before it ends is reported when it fires.
    void abandonedWhenTheSplashIsGone()
    {
        ExpectedMessages console({abandoned()});
        QmlFixture fixture;
        QVERIFY(fixture.showSnippet("StackView {\n"
                                    "  initialItem: Component { SplashPage { handOver.ready: true; handOverDelay: "
                                        + QByteArray::number(takenAwayDelay) + " } }\n"
                                    "}\n",
                                    {}, {800, 600}));
        QMetaObject::invokeMethod(fixture.root(), "clear");
        QTRY_COMPARE_WITH_TIMEOUT(console.count(0), 1, 2 * takenAwayDelay);
        QCOMPARE(fixture.root()->property("depth").toInt(), 0);
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
