// SPDX-License-Identifier: MIT
#include "qmlfixture.h"
#include "signedinuser.h"
#include "windowservice.h"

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
