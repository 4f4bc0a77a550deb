// SPDX-License-Identifier: MIT
#include "app/windowservice.h"
#include "expectedmessages.h"
#include "models/signedinuser.h"
#include "qmlfixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

// The desktop window's caption and minimum size requests, as the window takes them.
class TestWindowService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    // A caption asked for before the window is shown goes with it the first time it is shown:
    // a task bar never reads another name first.
    void captionGoesWithTheFirstShow()
    {
        WindowService service;
        service.requestTitle(SignedInUser::name());
        QWindow window;
        window.setTitle(u"before"_s);
        service.attach(&window);
        QCOMPARE(window.title(), u"Toven R");
        window.show();
        QCOMPARE(window.title(), u"Toven R");
    }

    // Requests made before a shown window is attached reach it on the event loop.
    void requestsReachTheWindowLater()
    {
        WindowService service;
        service.requestTitle(SignedInUser::name());
        service.requestMinimumSize(QSize(1264, 720));

        QWindow window;
        window.setTitle(u"before"_s);
        window.show();
        QSignalSpy titled(&window, &QWindow::windowTitleChanged);
        service.attach(&window);
        QCOMPARE(window.title(), u"before"); // nothing is applied while the caller waits
        QVERIFY(titled.wait());
        QCOMPARE(window.title(), u"Toven R");
        QCOMPARE(titled.count(), 1);
    }

    // Once attached, a later request is applied on the event loop too.
    void laterRequestsFollow()
    {
        QWindow window;
        WindowService service;
        service.attach(&window);
        QSignalSpy titled(&window, &QWindow::windowTitleChanged);
        service.requestTitle(u"Second"_s);
        QVERIFY(titled.wait());
        QCOMPARE(window.title(), u"Second");
    }

    void roomOnScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<std::optional<QSize>>("room");
        QTest::addRow("1920 x 1080 at 1: 1264 x 720 fits")
            << QSize(1920, 1080) << QMargins(1, 20, 1, 5) << 1.0 << std::optional(QSize(1918, 1055));
        QTest::addRow("1920 x 1080 at 1.5: rounding allowed for")
            << QSize(1280, 720) << QMargins(1, 13, 1, 3) << 1.5 << std::optional(QSize(1276, 702));
        QTest::addRow("1366 x 768 above a 40-pixel panel")
            << QSize(1366, 728) << QMargins(1, 20, 1, 5) << 1.0 << std::optional(QSize(1364, 703));
        QTest::addRow("2560 x 1440 at 2: nothing rounded")
            << QSize(1280, 720) << QMargins(1, 10, 1, 3) << 2.0 << std::optional(QSize(1278, 707));
        QTest::addRow("no frame yet") << QSize(1280, 720) << QMargins() << 1.5 << std::optional(QSize(1278, 718));
        QTest::addRow("the smallest screen, a frame wider than it")
            << QSize(320, 240) << QMargins(200, 10, 200, 10) << 1.0 << std::optional(QSize(0, 220));
        QTest::addRow("a screen of no size: no room") << QSize(0, 0) << QMargins(1, 20, 1, 5) << 1.0 << std::optional<QSize>();
        QTest::addRow("one pixel narrower than the smallest: no room")
            << QSize(319, 1080) << QMargins() << 1.0 << std::optional<QSize>();
        QTest::addRow("one pixel lower than the smallest: no room")
            << QSize(1920, 239) << QMargins() << 1.0 << std::optional<QSize>();
    }

    // The largest window that fits the screen's free area with its frame, in logical pixels,
    // still fitting once the window manager works in device pixels; none on a screen too small
    // for anyone to look at.
    void roomOnScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QMargins, frame);
        QFETCH(qreal, ratio);
        QFETCH(std::optional<QSize>, room);
        QCOMPARE(WindowService::roomOnScreen(available, frame, ratio), room);
    }

    // Without a window the requests fail on the console only.
    void failedRequestsReachTheConsoleOnly()
    {
        WindowService service;
        service.requestTitle(SignedInUser::name());
        service.requestMinimumSize(QSize(1264, 720));
        ExpectedMessages console({{u"harrowlane.window"_s, QRegularExpression(u"^could not set the window title: there is no window$"_s), QtWarningMsg},
                                  {u"harrowlane.window"_s, QRegularExpression(u"^could not set the minimum window size: there is no window$"_s), QtWarningMsg}});
        service.attach(nullptr);
        QCOMPARE(console.count(0), 0); // reported on the event loop, like the requests
        QTRY_VERIFY(console.count(0) == 1 && console.count(1) == 1);
    }

    // A window that goes away before the requests arrive is the same failure.
    void windowGoneBeforeTheRequestsArrive()
    {
        WindowService service;
        auto window = std::make_unique<QWindow>();
        service.attach(window.get());
        service.requestTitle(SignedInUser::name());
        ExpectedMessages console({{u"harrowlane.window"_s, QRegularExpression(u"^could not set the window title: there is no window$"_s), QtWarningMsg}});
        window.reset();
        QTRY_COMPARE(console.count(0), 1);
    }
};

QTEST_MAIN(TestWindowService)
#include "tst_windowservice.moc"
