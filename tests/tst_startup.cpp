// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "qmlfixture.h"
#include "splash/handover.h"
#include "splash/routepreparation.h"
#include "theme/theme.h"

#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// How the desk starts: a first frame that is the splash alone, the rest of the desk made behind
// it, and a hand-over that only has to show what was made.
class TestStartup : public QObject
{
    Q_OBJECT

    static constexpr int shortDelay = 300;
    static constexpr int neverDuringTheTest = 3'600'000;

    // Items of the window that are controls of the Qt Quick Controls library.
    static QStringList controlsIn(QQuickItem *root)
    {
        QStringList controls;
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            for (const QMetaObject *type = item->metaObject(); type; type = type->superClass()) {
                if (qstrcmp(type->className(), "QQuickControl") == 0 || qstrcmp(type->className(), "QQuickStackView") == 0) {
                    controls.append(QString::fromLatin1(item->metaObject()->className()));
                    break;
                }
            }
            pending.append(item->childItems());
        }
        return controls;
    }

    // Whether the controls library's style has been loaded into the process.
    static bool controlsStyleLoaded()
    {
        QFile maps(u"/proc/self/maps"_s);
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqtquickcontrols2materialstyleplugin");
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    // The first frame shows the splash picture and the navy indicator, and nothing of the controls
    // or their style exists yet. (First in this file: a later test loads the style.)
    void firstFrameIsTheSplashAlone()
    {
        QVERIFY2(!controlsStyleLoaded(), "the style is loaded before the desk starts");
        QmlFixture fixture(QmlFixture::handingOverAfter(neverDuringTheTest));
        QQuickWindow *window = fixture.startApp({1280, 720});
        QVERIFY(window);
        bool firstFrame = false;
        QStringList controlsAtFirstFrame;
        bool styleAtFirstFrame = true;
        connect(window, &QQuickWindow::frameSwapped, this, [&] {
            if (std::exchange(firstFrame, true))
                return;
            controlsAtFirstFrame = controlsIn(window->contentItem());
            styleAtFirstFrame = controlsStyleLoaded();
        }, Qt::DirectConnection);
        QTRY_VERIFY(firstFrame);
        QCOMPARE(controlsAtFirstFrame, QStringList());
        QVERIFY(!styleAtFirstFrame);

        // The splash is still all there is to see: its picture, unscaled at this size, and the cube.
        const QImage frame = fixture.grab();
        const QImage picture(u":/assets/img/bg.png"_s);
        for (const QPointF at : {QPointF(10, 10), QPointF(300, 500), QPointF(1270, 710)})
            QCOMPARE(QmlFixture::pixel(frame, at).rgb(), picture.pixel(at.toPoint()));
        // The squares fold in turn; within a cycle they show whole.
        const QRectF indicator(1280 - 1280 / 2.2 - 50, 150, 50, 50);
        QTRY_VERIFY2(Pixels::count(fixture.grab(), indicator, Pixels::like(Theme::navy())) > 100, "the indicator is drawn");
    }

    // The main route is made ahead; the hand-over shows that very route, which is then the only
    // page, and releases the splash page with its picture once the transition has ended.
    void handOverShowsTheRouteMadeAhead()
    {
        QmlFixture fixture(QmlFixture::handingOverAfter(shortDelay));
        QQuickWindow *window = fixture.startApp({1280, 720});
        QVERIFY(window);
        QPointer<QQuickItem> splash = fixture.findInWindow(u"splashPage"_s);
        QPointer<QQuickItem> picture = fixture.findInWindow(u"splashPicture"_s);
        QVERIFY(splash && picture);
        auto *handOver = splash->findChild<HandOver *>();
        QVERIFY(handOver);
        // Connected before the navigation exists, so this runs before it acts on the hand-over.
        QPointer<QQuickItem> routeAtHandOver;
        int pagesAtHandOver = 0;
        connect(handOver, &HandOver::due, this, [&] {
            routeAtHandOver = fixture.findInWindow(u"mainRoute"_s);
            pagesAtHandOver = fixture.findObjectInWindow(u"navigation"_s)->property("depth").toInt();
        });
        QSignalSpy due(handOver, &HandOver::due);
        QVERIFY(due.wait(20'000));
        QVERIFY2(routeAtHandOver, "the main route exists when the hand-over is due");
        QCOMPARE(pagesAtHandOver, 1); // the splash

        QObject *navigation = fixture.findObjectInWindow(u"navigation"_s);
        QTRY_VERIFY(!navigation->property("busy").toBool());
        QCOMPARE(fixture.currentPage(), routeAtHandOver.data());
        QCOMPARE(navigation->property("depth").toInt(), 1);
        QVERIFY(routeAtHandOver->isVisible());
        QTRY_VERIFY(splash.isNull());
        QVERIFY(picture.isNull());
        QCOMPARE(fixture.findAllInWindow(u"mainRoute"_s).size(), 1);
        QCOMPARE(fixture.findAllInWindow(u"menuController"_s).size(), 1);
    }

    // A delay that ends before the rest of the desk is made (a slow start) hands over once it is
    // whole: the main route is then the one page, and the splash is gone.
    void slowStartHandsOverOnceTheDeskIsMade()
    {
        QmlFixture fixture(QmlFixture::handingOverAfter(1));
        QVERIFY(fixture.startApp({1280, 720}));
        QPointer<QQuickItem> splash = fixture.findInWindow(u"splashPage"_s);
        QVERIFY(splash);
        QSignalSpy due(splash->findChild<HandOver *>(), &HandOver::due);
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 20'000);
        QObject *navigation = fixture.findObjectInWindow(u"navigation"_s);
        QTRY_VERIFY(!navigation->property("busy").toBool());
        QCOMPARE(navigation->property("depth").toInt(), 1);
        QCOMPARE(fixture.currentPage(), fixture.findInWindow(u"mainRoute"_s));
        QCOMPARE(due.size(), 1);
    }

    // A desk that cannot be made leaves the splash turning and says so on the console.
    void failedDeskLeavesTheSplash()
    {
        QLoggingCategory::setFilterRules(u"harrowlane.splash.info=true"_s);
        const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        QmlFixture fixture(QmlFixture::handingOverAfter(shortDelay));
        fixture.redirectUrl(QUrl(u"qrc:/qt/qml/Harrowlane/app/AppShell.qml"_s), QUrl(u"qrc:/tests/faults/BrokenShell.qml"_s));
        ExpectedMessages console({{u"harrowlane.route"_s,
                                   QRegularExpression(u"the desk could not be made; the splash stays: .*NoSuchPage is not a type"_s)},
                                  {u"harrowlane.splash"_s, QRegularExpression(u"^the splash's delay has ended before the desk was made"_s),
                                   QtInfoMsg}});
        QQuickWindow *window = fixture.startApp({1280, 720});
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(console.count(0), 1, 20'000);
        auto *indicator = fixture.findInWindow(u"loadingIndicator"_s);
        QVERIFY(indicator);
        // Past the delay, waiting for a desk that never comes, the splash is still the page and
        // still moving.
        QTRY_COMPARE(console.count(1), 1);
        const qreal progress = indicator->property("progress").toReal();
        QTRY_VERIFY(!qFuzzyCompare(indicator->property("progress").toReal(), progress));
        QVERIFY(fixture.findInWindow(u"splashPicture"_s)->isVisible());
        QVERIFY(!fixture.findObjectInWindow(u"navigation"_s));
        QCOMPARE(console.count(0), 1);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
