// SPDX-License-Identifier: MIT
#include "controllers/menucontroller.h"
#include "qmlfixture.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The selection the screens share and the frame key through which the menu button opens the
// drawer.
class TestMenuController : public QObject
{
    Q_OBJECT

private:
    // A page frame bearing the controller's key, with or without a drawer, in a real window.
    static constexpr QByteArrayView frameQml =
        "Page {\n"
        "  id: frame\n"
        "  property MenuController controller: MenuController { objectName: 'menuController' }\n"
        "  property bool hasDrawer: true\n"
        "  FrameKey.key: controller.frameKey\n"
        "  FrameKey.onDrawerRequested: if (hasDrawer) drawer.open()\n"
        "  Drawer { id: drawer; objectName: 'drawer'; width: 300; height: frame.height }\n"
        "}\n";

    // Searches the object tree under the root by objectName on each call, so it needs a loaded
    // snippet whose drawer is named 'drawer', as in frameQml.
    static QObject *drawerOf(QmlFixture &fixture) { return fixture.root()->findChild<QObject *>(u"drawer"_s); }
    // Reads the pointer from the root's controller property and dereferences it without a check,
    // so call it only after frameQml has been shown. The reference lasts no longer than the
    // fixture's root.
    static MenuController &controllerOf(QmlFixture &fixture)
    {
        return *fixture.root()->property("controller").value<MenuController *>();
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    // Qt Test calls this before each test function and each data row, so a test that expects a
    // warning has to announce it itself, as controlMenuWithoutAFrame does.
    void init() { TestSupport::failOnAnyWarning(); }

    void startsAtTheFirstBooking()
    {
        MenuController controller;
        QCOMPARE(controller.getSelectedApartment(), 0);
        // Read by name through the meta-object, the way QML bindings reach it, so both the getter
        // and the property must agree on 0.
        QCOMPARE(controller.property("apartmentIndex").toLongLong(), 0);
    }

    // Each controller's key reaches its own frame and no other, and stays the same key for the
    // controller's life: a new selection keeps it, and a rebuilt frame is reached through it.
    void eachKeyReachesItsOwnFrame()
    {
        QmlFixture fixture;
        // The first frame sits in a Loader so it can be destroyed while its controller, a property
        // of the Row, lives on. The drawers take opposite window edges, x 0 to 100 and 700 to 800
        // of the 800 pixels, so they never overlap.
        QVERIFY(fixture.showSnippet(
            "Row {\n"
            "  property MenuController first: MenuController {}\n"
            "  property MenuController second: MenuController {}\n"
            "  Loader {\n"
            "    objectName: 'firstFrame'\n"
            "    sourceComponent: Page {\n"
            "      width: 400; height: 600\n"
            "      FrameKey.key: first.frameKey\n"
            "      FrameKey.onDrawerRequested: drawer.open()\n"
            "      Drawer { id: drawer; objectName: 'firstDrawer'; width: 100; height: 600 }\n"
            "    }\n"
            "  }\n"
            "  Page {\n"
            "    width: 400; height: 600\n"
            "    FrameKey.key: second.frameKey\n"
            "    FrameKey.onDrawerRequested: drawer.open()\n"
            "    Drawer { id: drawer; objectName: 'secondDrawer'; width: 100; height: 600; edge: Qt.RightEdge }\n"
            "  }\n"
            "}\n",
            {}, {800, 600}));
        auto *first = fixture.root()->property("first").value<MenuController *>();
        auto *second = fixture.root()->property("second").value<MenuController *>();
        // Kept as a plain pointer so that later comparisons test identity: the very same key
        // object, not an equal one.
        FrameKey *key = first->frameKey();
        QVERIFY(key);
        QVERIFY(key != second->frameKey());
        first->changeApartmentIndex(3);
        QCOMPARE(first->frameKey(), key);

        QVERIFY(first->controlMenu());
        QTRY_COMPARE(fixture.findObjectInWindow(u"firstDrawer"_s)->property("position").toReal(), 1.0);
        // Checked only after the first drawer has fully opened, which gives a request that went to
        // the wrong frame time to show.
        QVERIFY(!fixture.findObjectInWindow(u"secondDrawer"_s)->property("visible").toBool());

        // The frame is built anew; the same key reaches the new frame's closed drawer.
        QObject *loader = fixture.find<QObject>(u"firstFrame"_s);
        // Deactivating the Loader discards the Page together with its open drawer. The deletion
        // may happen later in the event loop, hence the wait for the key to be unmounted.
        loader->setProperty("active", false);
        QTRY_VERIFY(!key->isMounted());
        loader->setProperty("active", true);
        QTRY_VERIFY(key->isMounted());
        QCOMPARE(first->frameKey(), key);
        // Looked up again because the earlier firstDrawer was destroyed with its frame. It must
        // start closed, or the next controlMenu would prove nothing.
        QObject *rebuilt = fixture.findObjectInWindow(u"firstDrawer"_s);
        QVERIFY(!rebuilt->property("visible").toBool());
        QVERIFY(first->controlMenu());
        QTRY_COMPARE(rebuilt->property("position").toReal(), 1.0);
        QVERIFY(!fixture.findObjectInWindow(u"secondDrawer"_s)->property("visible").toBool());
    }

    // Each entry selects a position; the column is how many notifications that step sends.
    void notifiesOnlyRealChanges_data()
    {
        // The first two lists run in parallel: notifications.at(i) belongs to steps.at(i), so both
        // need the same length in every row.
        QTest::addColumn<QList<qint64>>("steps");
        QTest::addColumn<QList<int>>("notifications");
        QTest::addColumn<qint64>("finalIndex");

        // A new controller already stands at 0, so selecting 0 is no change and sends nothing.
        QTest::addRow("the current position") << QList<qint64>{0} << QList<int>{0} << qint64(0);
        QTest::addRow("a new position, then again, then back")
            << QList<qint64>{3, 3, 0} << QList<int>{1, 0, 1} << qint64(0);
        QTest::addRow("every card in turn") << QList<qint64>{1, 2, 3, 4} << QList<int>{1, 1, 1, 1} << qint64(4);
        // There is no range check: a negative position is kept, and 1'000'000'000'000 is beyond 32
        // bits, so storing it in an int anywhere on the way would fail the row.
        QTest::addRow("any integer is stored") << QList<qint64>{-7, 1'000'000'000'000} << QList<int>{1, 1}
                                               << qint64(1'000'000'000'000);
    }

    void notifiesOnlyRealChanges()
    {
        QFETCH(QList<qint64>, steps);
        QFETCH(QList<int>, notifications);

        MenuController controller;
        QSignalSpy changed(&controller, &MenuController::apartmentIndexChanged);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            // Cleared before each step so the count covers that step alone. For {3, 3, 0} the
            // counts are 1, 0, 1, not the running total 1, 1, 2.
            changed.clear();
            controller.changeApartmentIndex(steps.at(i));
            QCOMPARE(changed.count(), notifications.at(i));
            QCOMPARE(controller.getSelectedApartment(), steps.at(i));
        }
        QTEST(controller.getSelectedApartment(), "finalIndex");
    }

    void controlMenuOpensAClosedDrawer()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showSnippet(frameQml.toByteArray(), {}, {800, 600}));
        MenuController &controller = controllerOf(fixture);
        QObject *drawer = drawerOf(fixture);
        QVERIFY(!drawer->property("visible").toBool());

        QVERIFY(controller.controlMenu());
        QTRY_COMPARE(drawer->property("position").toReal(), 1.0);
    }

    void controlMenuLeavesAnOpenDrawer()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showSnippet(frameQml.toByteArray(), {}, {800, 600}));
        MenuController &controller = controllerOf(fixture);
        QObject *drawer = drawerOf(fixture);
        // Opened directly rather than through controlMenu, so the open state does not depend on
        // the method under test.
        QMetaObject::invokeMethod(drawer, "open");
        QTRY_COMPARE(drawer->property("position").toReal(), 1.0);

        // The spies start after the drawer is fully open, so its own opening is not counted. The
        // string form of SIGNAL is needed because the drawer is known here only as a QObject.
        QSignalSpy opened(drawer, SIGNAL(aboutToShow()));
        QSignalSpy closed(drawer, SIGNAL(aboutToHide()));
        QVERIFY(controller.controlMenu());
        QCoreApplication::processEvents(); // a request posted for later would be handled here
        QCOMPARE(opened.count(), 0);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(drawer->property("position").toReal(), 1.0);
    }

    void controlMenuWithoutADrawerDoesNothing()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showSnippet(frameQml.toByteArray(), {}, {800, 600}));
        MenuController &controller = controllerOf(fixture);
        // The handler now ignores the request, while the drawer object still exists and its
        // visibility can be checked.
        fixture.root()->setProperty("hasDrawer", false);
        QObject *drawer = drawerOf(fixture);

        // True means a mounted frame was reached, not that a drawer opened.
        QVERIFY(controller.controlMenu());
        QCoreApplication::processEvents(); // a request posted for later would be handled here
        QVERIFY(!drawer->property("visible").toBool());
    }

    // From C++ the missing frame is a false result and a console message.
    void controlMenuWithoutAFrame()
    {
        MenuController controller;
        // Must come before the call. The text has to match exactly, and the test also fails if the
        // message never arrives.
        QTest::ignoreMessage(QtWarningMsg, "controlMenu: no page frame bears this controller's frame key");
        QVERIFY(!controller.controlMenu());
        // The key exists even though no frame bears it; only its mounted state tells the
        // difference.
        QVERIFY(!controller.frameKey()->isMounted());
    }

    // From QML it is an exception in the calling script; once the frame is gone, the key
    // reaches nothing.
    void controlMenuAfterTheFrameIsGone()
    {
        QmlFixture fixture;
        QQmlComponent component(&fixture.engine());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Harrowlane\n"
                          "Item {\n"
                          "  MenuController { id: controller; objectName: 'menuController' }\n"
                          "  Loader { id: loader; objectName: 'loader'\n"
                          "    sourceComponent: Page { FrameKey.key: controller.frameKey } }\n"
                          "  function openMenu() { try { controller.controlMenu(); return 'ok' } catch (e) { return e.name } }\n"
                          "}\n",
                          QUrl(u"qrc:/tests/frame.qml"_s));
        // The caller owns the created object. Declared after the fixture, root is destroyed first,
        // while the engine still exists. A null result means the QML failed to load, and the next
        // check prints why.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *controller = root->findChild<MenuController *>(u"menuController"_s);
        QVERIFY(controller->frameKey()->isMounted());

        root->findChild<QObject *>(u"loader"_s)->setProperty("active", false);
        QTRY_VERIFY(!controller->frameKey()->isMounted());

        QVariant result;
        // An untyped QML function returns a QVariant, so the return argument must be one too. The
        // script catches the exception and returns its name; 'ok' would mean that nothing was
        // thrown.
        QMetaObject::invokeMethod(root.get(), "openMenu", Q_RETURN_ARG(QVariant, result));
        QCOMPARE(result.toString(), u"ReferenceError");
    }
};

QTEST_MAIN(TestMenuController)
#include "tst_menucontroller.moc"
