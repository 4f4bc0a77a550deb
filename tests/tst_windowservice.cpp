// SPDX-License-Identifier: MIT
#include "app/windowservice.h"
#include "models/signedinuser.h"
#include "qmlfixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

// The desktop window's caption and minimum size requests.
class TestWindowService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    // Requests made before the window exists reach it once it is attached, on the event loop.
    void requestsReachTheWindowLater()
    {
        WindowService service;
        service.requestTitle(SignedInUser::name());
        service.requestMinimumSize(QSize(1264, 720));

        QWindow window;
        window.setTitle(u"before"_s);
        QSignalSpy settled(&service, &WindowService::requestsSettled);
        service.attach(&window);
        QCOMPARE(window.title(), u"before"); // nothing is applied while the caller waits
        QVERIFY(settled.wait());
        QCOMPARE(window.title(), u"Toven R");
        QCOMPARE(settled.count(), 1);
    }

    // Once attached, a later request is applied on the event loop too.
    void laterRequestsFollow()
    {
        QWindow window;
        WindowService service;
        service.attach(&window);
        QSignalSpy settled(&service, &WindowService::requestsSettled);
        service.requestTitle(u"Second"_s);
        QVERIFY(settled.wait());
        QCOMPARE(window.title(), u"Second");
    }

    void roomOnScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("room");
        QTest::addRow("1920 x 1080 at 1: 1264 x 720 fits") << QSize(1920, 1080) << QMargins(1, 20, 1, 5) << 1.0 << QSize(1918, 1055);
        QTest::addRow("1920 x 1080 at 1.5: rounding allowed for") << QSize(1280, 720) << QMargins(1, 13, 1, 3) << 1.5 << QSize(1276, 702);
        QTest::addRow("1366 x 768 above a 40-pixel panel") << QSize(1366, 728) << QMargins(1, 20, 1, 5) << 1.0 << QSize(1364, 703);
        QTest::addRow("2560 x 1440 at 2: nothing rounded") << QSize(1280, 720) << QMargins(1, 10, 1, 3) << 2.0 << QSize(1278, 707);
        QTest::addRow("no frame yet") << QSize(1280, 720) << QMargins() << 1.5 << QSize(1278, 718);
        QTest::addRow("a frame wider than the screen") << QSize(100, 100) << QMargins(60, 10, 60, 10) << 1.0 << QSize(0, 80);
    }

    // The largest window that fits the screen's free area with its frame, in logical pixels,
    // still fitting once the window manager works in device pixels.
    void roomOnScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QMargins, frame);
        QFETCH(qreal, ratio);
        QFETCH(QSize, room);
        QCOMPARE(WindowService::roomOnScreen(available, frame, ratio), room);
    }

    // Without a window the requests fail on the console only.
    void failedRequestsReachTheConsoleOnly()
    {
        WindowService service;
        service.requestTitle(SignedInUser::name());
        service.requestMinimumSize(QSize(1264, 720));
        QSignalSpy settled(&service, &WindowService::requestsSettled);
        QTest::ignoreMessage(QtWarningMsg, "could not set the window title: there is no window");
        QTest::ignoreMessage(QtWarningMsg, "could not set the minimum window size: there is no window");
        service.attach(nullptr);
        QVERIFY(settled.wait());
    }

    // A window that goes away before the requests arrive is the same failure.
    void windowGoneBeforeTheRequestsArrive()
    {
        WindowService service;
        auto window = std::make_unique<QWindow>();
        service.attach(window.get());
        service.requestTitle(SignedInUser::name());
        window.reset();
        QSignalSpy settled(&service, &WindowService::requestsSettled);
        QTest::ignoreMessage(QtWarningMsg, "could not set the window title: there is no window");
        QVERIFY(settled.wait());
    }
};

QTEST_MAIN(TestWindowService)
#include "tst_windowservice.moc"
