// SPDX-License-Identifier: MIT
#include "controllers/menucontroller.h"
#include "notices/snackbarmessenger.h"
#include "qmlfixture.h"
#include "shownnotices.h"
#include "steppedanimationclock.h"
#include "theme/theme.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Working the desk from the keyboard, and what a screen reader is told.
class TestKeyboard : public QObject
{
    Q_OBJECT

    // What has the keyboard focus, named as a user would point at it.
    static QString focused(QmlFixture &fixture)
    {
        QQuickItem *item = fixture.window()->activeFocusItem();
        if (!item)
            return u"nothing"_s;
        const QString title = item->property("title").toString();
        return title.isEmpty() ? item->objectName() : title;
    }
    static void key(QmlFixture &fixture, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(fixture.window(), key, modifiers);
        fixture.settle();
    }
    // A control the keyboard reached, as a user meets it: what a screen reader calls it and
    // where it is on the screen.
    struct Stop
    {
        QString name;
        QRectF box;
    };
    static Stop focusedStop(QmlFixture &fixture)
    {
        QQuickItem *item = fixture.window()->activeFocusItem();
        if (!item)
            return {u"nothing"_s, {}};
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        const QString name = iface ? iface->text(QAccessible::Name) : QString();
        return {name.isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : name,
                item->mapRectToScene(item->boundingRect())};
    }
    static QString describe(const QList<Stop> &stops)
    {
        QStringList seen;
        for (const Stop &stop : stops)
            seen.append(u"%1 (%2, %3)"_s.arg(stop.name).arg(stop.box.x()).arg(stop.box.y()));
        return seen.join(u" -> "_s);
    }
    // Presses `key` until the focus is back where it started, and returns each control it
    // reached on the way, beginning with `first` (the cycle is turned to start there).
    static QList<Stop> focusCycle(QmlFixture &fixture, const QString &first, Qt::Key key,
                                  Qt::KeyboardModifiers modifiers = {})
    {
        QQuickItem *start = fixture.window()->activeFocusItem();
        QList<Stop> stops;
        for (int i = 0; i < 40; ++i) {
            TestKeyboard::key(fixture, key, modifiers);
            stops.append(focusedStop(fixture));
            if (fixture.window()->activeFocusItem() == start)
                break;
        }
        const auto at = std::find_if(stops.begin(), stops.end(), [&](const Stop &s) { return s.name == first; });
        std::rotate(stops.begin(), at == stops.end() ? stops.begin() : at, stops.end());
        return stops;
    }
    static QStringList namesOf(const QList<Stop> &stops)
    {
        QStringList names;
        for (const Stop &stop : stops)
            names.append(stop.name);
        return names;
    }
    // Whether `b` comes after `a` as a reader goes over the screen: column by column, each from
    // top to bottom, a line from left to right.
    static bool readsBefore(const Stop &a, const Stop &b, const QList<QRectF> &columns)
    {
        const auto columnOf = [&](const Stop &stop) {
            const auto it = std::find_if(columns.begin(), columns.end(),
                                         [&](const QRectF &column) { return column.contains(stop.box.center()); });
            return it == columns.end() ? -1 : int(it - columns.begin());
        };
        const int from = columnOf(a);
        const int to = columnOf(b);
        if (from < 0 || to < 0 || from != to)
            return from >= 0 && to > from;
        if (b.box.top() >= a.box.bottom() - 0.5)
            return true;
        const bool sameLine = b.box.top() < a.box.bottom() && a.box.top() < b.box.bottom();
        return sameLine && b.box.center().x() > a.box.center().x();
    }
    // Opens the narrow layout's drawer as a keyboard user does: Tab to the menu button, Space.
    static bool openDrawerByKeyboard(QmlFixture &fixture)
    {
        for (int i = 0; i < 40 && focusedStop(fixture).name != u"Menu"; ++i)
            key(fixture, Qt::Key_Tab);
        if (focusedStop(fixture).name != u"Menu")
            return false;
        key(fixture, Qt::Key_Space);
        QObject *drawer = fixture.find(u"mainScreen"_s)->property("drawer").value<QObject *>();
        return drawer && QTest::qWaitFor([&] { return drawer->property("position").toReal() == 1.0; });
    }
    static void focusCard(QmlFixture &fixture, int index)
    {
        fixture.find(u"bookingCard%1"_s.arg(index))->forceActiveFocus(Qt::TabFocusReason);
        fixture.settle();
    }

    // What screen readers were sent: every alert, with the object it was sent for and the name
    // that object read out when the alert went.
    struct Alert
    {
        QPointer<QObject> object;
        QString name;
    };
    static inline QList<Alert> s_alerts;
    static void recordAlert(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::Alert)
            s_alerts.append({event->object(), event->accessibleInterface()->text(QAccessible::Name)});
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    void tabOrder_data()
    {
        const QStringList menu{u"Dashbord"_s, u"Bookings"_s, u"Appointments"_s, u"View Listings"_s,
                               u"Store"_s,    u"Notification"_s, u"Accounts"_s, u"Settings"_s};
        const QStringList desk{u"Menu"_s,
                               u"More"_s,
                               u"Maren Toll, Superior Premium, booking 819078"_s,
                               u"Ysolde Varn, Deluxe Suite, booking D19078, flagged"_s,
                               u"Corvin Haskel, Condo, booking D1A078"_s,
                               u"Bram Ostley, Condo, booking D1A178, flagged"_s,
                               u"Niles Garrow, Studio Apartment, booking F1A178, flagged"_s,
                               u"Print"_s,
                               u"Confirm"_s,
                               u"Reject"_s,
                               u"Card not secured"_s,
                               u"Paid"_s,
                               u"Reply"_s,
                               u"Send reply"_s};
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("drawerOpen");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("order");
        QTest::addRow("wide") << 1280.0 << false << desk.at(2)
                              << QStringList{u"sideMenu"_s, u"bookingList"_s, u"rightPane"_s} << menu + desk;
        QTest::addRow("narrow") << 1000.0 << false << desk.at(2)
                                << QStringList{u"bookingList"_s, u"rightPane"_s} << desk;
        // The open drawer is modal: Tab stays in it, from the current section on.
        QTest::addRow("narrow, drawer open") << 1000.0 << true << menu.at(1) << QStringList{u"sideMenu"_s}
                                             << menu;
    }

    // Tab walks every control once, in reading order (column by column, each top to bottom),
    // round to where it began; Shift+Tab walks the same way back.
    void tabOrder()
    {
        QFETCH(qreal, width);
        QFETCH(bool, drawerOpen);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, order);
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({width, 720}));
        if (drawerOpen)
            QVERIFY(openDrawerByKeyboard(fixture));
        QTEST(focusedStop(fixture).name, "start");

        QList<QRectF> columnBoxes;
        for (const QString &name : std::as_const(columns)) {
            const QQuickItem *column = fixture.findInWindow(name);
            QVERIFY2(column && column->isVisible(), qPrintable(name));
            columnBoxes.append(column->mapRectToScene(column->boundingRect()));
        }

        const QList<Stop> forward = focusCycle(fixture, order.first(), Qt::Key_Tab);
        QVERIFY2(namesOf(forward) == order, qPrintable(u"Tab went: "_s + describe(forward)));
        for (qsizetype i = 1; i < forward.size(); ++i) {
            QVERIFY2(readsBefore(forward.at(i - 1), forward.at(i), columnBoxes),
                     qPrintable(u"out of reading order: "_s + describe(forward.mid(i - 1, 2))));
        }

        QList<Stop> backward = focusCycle(fixture, order.last(), Qt::Key_Backtab, Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        QVERIFY2(namesOf(backward) == order, qPrintable(u"Shift+Tab went back: "_s + describe(backward)));
    }

    // The focused control wears a ring; nothing else does.
    void focusRing()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *card = fixture.find(u"bookingCard2"_s);
        // The ring lies a little inside the card's edge.
        const QPointF edge = card->mapToScene({card->width() / 2, 3.5});
        QVERIFY(QmlFixture::pixel(fixture.grab(), edge) != Theme::navy());
        focusCard(fixture, 2);
        QCOMPARE(QmlFixture::pixel(fixture.grab(), edge), Theme::navy());
        focusCard(fixture, 3);
        QVERIFY(QmlFixture::pixel(fixture.grab(), edge) != Theme::navy());
    }

    void drawerRing_data()
    {
        QTest::addColumn<int>("key"); // none: the mouse opens it
        QTest::addColumn<bool>("ring");
        QTest::addRow("Space") << int(Qt::Key_Space) << true;
        QTest::addRow("Return") << int(Qt::Key_Return) << true;
        QTest::addRow("mouse") << 0 << false;
    }

    // The drawer opened from the keyboard shows the ring on the current section as it comes in;
    // opened with the mouse, it shows none.
    void drawerRing()
    {
        QFETCH(int, key);
        QFETCH(bool, ring);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1000, 720}));
        auto *button = fixture.find(u"menuButton"_s);
        if (key) {
            for (int i = 0; i < 40 && focusedStop(fixture).name != u"Menu"; ++i)
                TestKeyboard::key(fixture, Qt::Key_Tab);
            QCOMPARE(focusedStop(fixture).name, u"Menu"_s);
            TestKeyboard::key(fixture, Qt::Key(key));
        } else {
            fixture.click(button);
        }
        QObject *drawer = fixture.find(u"mainScreen"_s)->property("drawer").value<QObject *>();
        QVERIFY(drawer);
        QQuickItem *current = nullptr;
        for (QQuickItem *tile : DeskItems::ofType(fixture.findInWindow(u"sideMenu"_s), u"DrawerListTile"_s))
            current = tile->property("current").toBool() ? tile : current;
        QVERIFY(current);
        // Before the drawer has come in.
        QVERIFY(drawer->property("position").toReal() < 1);
        QVERIFY(current->hasActiveFocus());
        QCOMPARE(current->property("visualFocus").toBool(), ring);
        QTRY_COMPARE(drawer->property("position").toReal(), 1.0);
        const QColor edge = QmlFixture::pixel(fixture.grab(), current->mapToScene({3.5, current->height() / 2}));
        QCOMPARE(edge, ring ? Theme::navy() : Theme::white());
    }

    void drawerGivesFocusBack_data()
    {
        // How the drawer is opened: from the keyboard on the menu button, or with a click on it.
        QTest::addColumn<bool>("byKeyboard");
        // How it is sent away: Escape, or a tap on the scrim beside it.
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("ring");
        QTest::addRow("opened and closed from the keyboard") << true << true << true;
        QTest::addRow("opened with a click, closed with Escape") << false << true << true;
        QTest::addRow("opened with a click, closed with a tap") << false << false << false;
    }

    // Once the drawer has gone, the keyboard's focus is back on the menu button that opened it,
    // with its ring when the drawer was sent away from the keyboard.
    void drawerGivesFocusBack()
    {
        QFETCH(bool, byKeyboard);
        QFETCH(bool, escape);
        QFETCH(bool, ring);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1000, 720}));
        auto *button = fixture.find(u"menuButton"_s);
        QObject *drawer = fixture.find(u"mainScreen"_s)->property("drawer").value<QObject *>();
        QVERIFY(drawer);
        const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        const QImage unfocused = fixture.grab();

        if (byKeyboard) {
            button->forceActiveFocus(Qt::TabFocusReason);
            key(fixture, Qt::Key_Space);
        } else {
            fixture.click(button);
        }
        QTRY_VERIFY(drawer->property("opened").toBool());
        if (escape)
            key(fixture, Qt::Key_Escape);
        else
            fixture.click(fixture.find(u"detailPanel"_s));
        QTRY_VERIFY(!drawer->property("visible").toBool());
        fixture.settle();

        QCOMPARE(focused(fixture), u"menuButton");
        QTRY_COMPARE(Pixels::indicator(unfocused, fixture.grab(), box).enough(), ring);
    }

    void arrowsMoveTheSelection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("focusAt");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("number");
        QTest::addRow("down") << 0 << 0 << Qt::Key_Down << 1 << "#D19078";
        QTest::addRow("up") << 3 << 3 << Qt::Key_Up << 2 << "#D1A078";
        QTest::addRow("up from the first stays") << 0 << 0 << Qt::Key_Up << 0 << "#819078";
        QTest::addRow("down from the last stays") << 4 << 4 << Qt::Key_Down << 4 << "#F1A178";
        // Tab took the focus on from the selected card: the arrows go on from where it is.
        QTest::addRow("down from where Tab went") << 0 << 2 << Qt::Key_Down << 3 << "#D1A178";
    }

    // Up and Down select the booking next to the focused card, through the controller, and take
    // the focus there.
    void arrowsMoveTheSelection()
    {
        QFETCH(int, start);
        QFETCH(int, focusAt);
        QFETCH(Qt::Key, key);
        QFETCH(int, selected);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *controller = fixture.find<MenuController>(u"menuController"_s);
        controller->changeApartmentIndex(start);
        fixture.settle();
        for (int i = start; i < focusAt; ++i)
            TestKeyboard::key(fixture, Qt::Key_Tab);
        QCOMPARE(focused(fixture), u"bookingCard%1"_s.arg(focusAt));

        QSignalSpy changed(controller, &MenuController::apartmentIndexChanged);
        TestKeyboard::key(fixture, key);
        QCOMPARE(controller->getSelectedApartment(), selected);
        QCOMPARE(changed.count(), selected == start ? 0 : 1);
        QTEST(fixture.find(u"headerNumber"_s)->property("text").toString(), "number");
        QCOMPARE(focused(fixture), u"bookingCard%1"_s.arg(selected));
    }

    void arrowsInTheSideMenu_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("start");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("focus");
        QTest::addRow("column: down") << 1280.0 << 0 << Qt::Key_Down << 1 << "Bookings";
        QTest::addRow("column: up") << 1280.0 << 3 << Qt::Key_Up << 1 << "Appointments";
        QTest::addRow("column: down to the last") << 1280.0 << 0 << Qt::Key_Down << 7 << "Settings";
        QTest::addRow("column: down from the last stays") << 1280.0 << 7 << Qt::Key_Down << 2 << "Settings";
        QTest::addRow("column: up from the first stays") << 1280.0 << 0 << Qt::Key_Up << 2 << "Dashbord";
        QTest::addRow("drawer: down") << 1000.0 << 1 << Qt::Key_Down << 1 << "Appointments";
        QTest::addRow("drawer: up to the first") << 1000.0 << 1 << Qt::Key_Up << 3 << "Dashbord";
        QTest::addRow("drawer: down from the last stays") << 1000.0 << 7 << Qt::Key_Down << 1 << "Settings";
    }

    // Up and Down move the focus between the side menu's entries, as they do between the
    // bookings; they stop at either end, and open nothing: no notice, no other booking.
    void arrowsInTheSideMenu()
    {
        QFETCH(qreal, width);
        QFETCH(int, start);
        QFETCH(Qt::Key, key);
        QFETCH(int, presses);
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({width, 720}));
        auto *controller = fixture.find<MenuController>(u"menuController"_s);
        if (width < 1100)
            QVERIFY(openDrawerByKeyboard(fixture));
        QList<QQuickItem *> menu = DeskItems::ofType(fixture.findInWindow(u"sideMenu"_s), u"DrawerListTile"_s);
        QCOMPARE(menu.size(), 8);
        std::sort(menu.begin(), menu.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        menu.at(start)->forceActiveFocus(Qt::TabFocusReason);
        fixture.settle();
        ShownNotices notices(fixture.window());
        QSignalSpy changed(controller, &MenuController::apartmentIndexChanged);

        for (int i = 0; i < presses; ++i)
            TestKeyboard::key(fixture, key);
        QTEST(focused(fixture), "focus");
        QCOMPARE(notices.count(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(fixture.find(u"headerNumber"_s)->property("text").toString(), u"#819078");
    }

    void activationKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addRow("space") << Qt::Key_Space;
        QTest::addRow("return") << Qt::Key_Return;
        QTest::addRow("enter") << Qt::Key_Enter;
    }

    // Space, Return and Enter activate the focused card, menu entry or button.
    void activationKeys()
    {
        QFETCH(Qt::Key, key);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *controller = fixture.find<MenuController>(u"menuController"_s);
        ShownNotices notices(fixture.window());

        focusCard(fixture, 3);
        TestKeyboard::key(fixture, key);
        QCOMPARE(controller->getSelectedApartment(), 3);

        // A restricted entry answers with the notice; "Bookings" with nothing. Tab goes on past
        // the reply bar and back to the menu.
        for (int i = 0; i < 9; ++i)
            TestKeyboard::key(fixture, Qt::Key_Tab);
        QCOMPARE(focused(fixture), u"Dashbord");
        TestKeyboard::key(fixture, key);
        QVERIFY(notices.showing());
        {
            SteppedAnimationClock clock;
            QVERIFY(clock.stepUntil([&] { return !notices.showing(); }));
        }
        QCOMPARE(notices.texts(), QStringList{u"Admin Access Only"_s});
        TestKeyboard::key(fixture, Qt::Key_Tab);
        QCOMPARE(focused(fixture), u"Bookings");
        TestKeyboard::key(fixture, key);
        QVERIFY(!notices.showing());
        QCOMPARE(notices.count(), 1);

        // An action button answers the key and changes nothing.
        auto *print = fixture.find(u"printButton"_s);
        print->forceActiveFocus(Qt::TabFocusReason);
        QSignalSpy clicked(print, SIGNAL(clicked()));
        TestKeyboard::key(fixture, key);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(controller->getSelectedApartment(), 3);
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addRow("first card") << u"bookingCard0"_s << QAccessible::ListItem
                                    << "Maren Toll, Superior Premium, booking 819078";
        QTest::addRow("flagged card") << u"bookingCard1"_s << QAccessible::ListItem
                                      << "Ysolde Varn, Deluxe Suite, booking D19078, flagged";
        QTest::addRow("menu button") << u"menuButton"_s << QAccessible::Button << "Menu";
        QTest::addRow("overflow") << u"overflowButton"_s << QAccessible::Button << "More";
        QTest::addRow("print") << u"printButton"_s << QAccessible::Button << "Print";
        QTest::addRow("confirm") << u"confirmButton"_s << QAccessible::Button << "Confirm";
        QTest::addRow("reject") << u"rejectButton"_s << QAccessible::Button << "Reject";
        QTest::addRow("card check") << u"cardCheckButton"_s << QAccessible::Button << "Card not secured";
        QTest::addRow("paid") << u"paidButton"_s << QAccessible::Button << "Paid";
        QTest::addRow("reply field") << u"replyField"_s << QAccessible::EditableText << "Reply";
        QTest::addRow("send reply") << u"sendButton"_s << QAccessible::Button << "Send reply";
    }

    // Every control and card has a name and a role; pictures are decoration only.
    void accessibleNames()
    {
        QFETCH(QString, objectName);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QAccessible::setActive(true);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(fixture.find(objectName));
        QVERIFY(iface);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);

        for (QObject *picture : fixture.findAllInWindow(u"logo"_s) + fixture.findAllInWindow(u"apartmentPicture"_s)) {
            QAccessibleInterface *decoration = QAccessible::queryAccessibleInterface(picture);
            QVERIFY(!decoration || decoration->text(QAccessible::Name).isEmpty());
        }
        QAccessible::setActive(false);
    }

    // The menu entries read their section and whether it is open to the signed-in user.
    void menuEntryNames()
    {
        QAccessible::setActive(true);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        QStringList names;
        QStringList descriptions;
        for (QObject *title : fixture.findAllInWindow(u"entryTitle"_s)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(title->parent()->parent());
            names.append(iface->text(QAccessible::Name));
            descriptions.append(iface->text(QAccessible::Description));
        }
        QCOMPARE(names.size(), 8);
        QCOMPARE(names.at(0), u"Dashbord");
        QCOMPARE(descriptions.at(0), u"Admin access only");
        QCOMPARE(names.at(1), u"Bookings");
        QCOMPARE(descriptions.at(1), u"Current section");
        QAccessible::setActive(false);
    }

    // Each notice is announced to screen readers as it appears: an alert is sent for the notice's
    // own item, which reads the notice's text, once per notice; the notice is a notification.
    void noticeIsAnnounced()
    {
        // A screen reader is listening, so the platform passes accessibility events on; here they
        // come to the test instead.
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        s_alerts.clear();
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&TestKeyboard::recordAlert);
        const auto restore = qScopeGuard([platform, previous] {
            QAccessible::installUpdateHandler(previous);
            platform->setActive(false);
        });
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *messenger = fixture.find<SnackBarMessenger>(u"messenger"_s);
        SteppedAnimationClock clock;
        messenger->show(u"Admin Access Only"_s);
        messenger->show(u"Admin Access Only"_s);
        QVERIFY(clock.stepUntil([] { return s_alerts.size() == 2; }));

        // The notice's item: the snack bar itself or an item inside it that holds the notice's
        // text (the text's own item included).
        QQuickItem *snackBar = fixture.findInWindow(u"snackBar"_s);
        QQuickItem *text = fixture.findInWindow(u"noticeText"_s);
        for (const Alert &alert : std::as_const(s_alerts)) {
            auto *item = qobject_cast<QQuickItem *>(alert.object.data());
            QVERIFY2(item, alert.object ? alert.object->metaObject()->className() : "an object that is gone");
            QVERIFY2((item == text || item->isAncestorOf(text)) && (item == snackBar || snackBar->isAncestorOf(item)),
                     qPrintable(u"sent for %1 \"%2\""_s.arg(QString::fromLatin1(item->metaObject()->className()),
                                                            item->objectName())));
            QCOMPARE(alert.name, u"Admin Access Only");
        }

        QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(text->parentItem()->parentItem());
        QVERIFY(notice);
        QCOMPARE(notice->role(), QAccessible::Notification);
        QCOMPARE(notice->text(QAccessible::Name), u"Admin Access Only");
        QVERIFY(clock.stepUntil([&] { return messenger->phase() == SnackBarMessenger::Hidden; }));
        QCOMPARE(s_alerts.size(), 2);
    }

    // The selected card tells screen readers it is the selected one.
    void selectedCardState()
    {
        QAccessible::setActive(true);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        fixture.find<MenuController>(u"menuController"_s)->changeApartmentIndex(2);
        fixture.settle();
        for (int i = 0; i < 5; ++i) {
            QAccessibleInterface *card = QAccessible::queryAccessibleInterface(fixture.find(u"bookingCard%1"_s.arg(i)));
            QCOMPARE(bool(card->state().selected), i == 2);
        }
        QAccessible::setActive(false);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
