// SPDX-License-Identifier: MIT
#include "accessibility/accessibletextedits.h"
#include "accessibilityevents.h"
#include "controllers/menucontroller.h"
#include "models/bookingdata.h"
#include "notices/snackbarmessenger.h"
#include "qmlfixture.h"
#include "splash/handover.h"
#include "steppedanimationclock.h"
#include "theme/materialicons.h"
#include "theme/theme.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

// What a screen reader is told about the desk: its elements in reading order, the lists and
// their selection, typing in the reply field, the notice, and where the keyboard focus starts.
class TestScreenReader : public QObject
{
    Q_OBJECT

    // The window's elements as a screen reader walks them, one line each, indented by depth:
    // "role: name (description) [selected]". Hidden elements are left out, as they are unread.
    static QStringList outline(QQuickWindow *window)
    {
        QStringList lines;
        const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *iface, int depth) {
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface *child = iface->child(i);
                if (!child || child->state().invisible)
                    continue;
                QString line = QString(depth * 2, u' ') + roleName(child->role()) + u": "_s + child->text(QAccessible::Name);
                if (const QString description = child->text(QAccessible::Description); !description.isEmpty())
                    line += u" ("_s + description + u')';
                if (child->state().selected)
                    line += u" [selected]"_s;
                lines.append(line);
                walk(child, depth + 1);
            }
        };
        walk(QAccessible::queryAccessibleInterface(window), 0);
        return lines;
    }
    static QString roleName(QAccessible::Role role)
    {
        switch (role) {
        case QAccessible::StaticText: return u"text"_s;
        case QAccessible::Heading: return u"heading"_s;
        case QAccessible::List: return u"list"_s;
        case QAccessible::ListItem: return u"item"_s;
        case QAccessible::Button: return u"button"_s;
        case QAccessible::Grouping: return u"group"_s;
        case QAccessible::ScrollBar: return u"scroll bar"_s;
        case QAccessible::EditableText: return u"field"_s;
        case QAccessible::Dialog: return u"dialog"_s;
        case QAccessible::Notification: return u"notification"_s;
        default: return u"role %1"_s.arg(int(role));
        }
    }

    // The texts shown in the window, icon glyphs aside: what a sighted user reads.
    static QStringList shownTexts(QQuickWindow *window)
    {
        QStringList texts;
        const QRectF view(QPointF(0, 0), window->size());
        QList<QQuickItem *> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item->isVisible() || qFuzzyIsNull(item->opacity()))
                continue;
            pending.append(item->childItems());
            if (!item->inherits("QQuickText"))
                continue;
            const QString text = item->property("text").toString().simplified();
            const bool glyph = item->property("font").value<QFont>().family() == MaterialIcons::family();
            const bool clear = item->property("color").value<QColor>().alpha() == 0;
            if (!text.isEmpty() && !glyph && !clear && view.intersects(item->mapRectToScene(item->boundingRect())))
                texts.append(text);
        }
        return texts;
    }

    static QStringList cardLines(int index, bool selected)
    {
        const BookingData &booking = bookedData().at(index);
        const QString name = u"%1, %2, booking %3%4"_s.arg(booking.guestName, booking.apartmentType, booking.bookingNumber,
                                                           booking.flagged ? u", flagged"_s : QString());
        return {u"  item: "_s + name + (selected ? u" (Selected) [selected]"_s : QString()),
                u"    text: "_s + booking.guestName, u"    text: "_s + booking.bookingNumber,
                u"    text: "_s + booking.apartmentType, u"    text: Moving Date: "_s + booking.movingDate};
    }

    // A screen reader comes on: every control there is sets itself up for it, as in the app,
    // where the reader is on before the main screen is made. (Offscreen no bridge passes events
    // on; AccessibilityEvents takes them where it would, and the bus test hears them for real.)
    static void screenReaderOn() { QAccessible::setActive(true); }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }
    void cleanup() { QAccessible::setActive(false); }

    // Every text, control and list of the desk, in reading order, with the role it is read as:
    // headings for the strips and the list header, each value read with its label, the lists
    // of sections and bookings with their selected entry, and every element named.
    void readingOrder()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        screenReaderOn();
        QStringList expected{
            u"text: Toven R"_s,
            u"text: Quillory"_s,
            u"list: Sections"_s,
            u"  item: Dashbord (Admin access only)"_s,
            u"  item: Bookings (Current section) [selected]"_s,
        };
        for (const QString &section : {u"Appointments"_s, u"View Listings"_s, u"Store"_s, u"Notification"_s,
                                       u"Accounts"_s, u"Settings"_s})
            expected.append(u"  item: "_s + section + u" (Admin access only)"_s);
        expected += QStringList{u"button: Menu"_s, u"heading: Bookings"_s, u"button: More"_s, u"list: Bookings"_s};
        for (int card = 0; card < 5; ++card)
            expected += cardLines(card, card == 0);
        expected += QStringList{
            u"heading: Bookings #819078"_s,
            u"button: Print"_s,
            u"group: Notify guest"_s,
            u"  text: Notify guest"_s,
            u"  button: Confirm"_s,
            u"  button: Reject"_s,
            u"heading: Maren Toll"_s,
            u"text: From Sydney Australia"_s,
            u"text: Phone +61 (02) 4512 2222"_s,
            u"text: Local Time 12:22"_s,
            u"group: Security with Credit Card"_s,
            u"  text: Security with Credit Card"_s,
            u"  button: Card not secured"_s,
            u"heading: Superior Premium - 84sqm"_s,
            u"text: Cost: THB50,000 per month"_s,
            u"text: Checked in: "_s + bookedData().at(0).movingDate,
            u"text: Minimum stay: 2 months"_s,
            u"group: Security with: THB50,000"_s,
            u"  text: Security with: THB50,000"_s,
            u"  button: Paid"_s,
            u"heading: Emails"_s,
            u"text: H"_s,
            u"text: Dear Maren Toll"_s,
            u"text: yes, the apartment includes both a desk for working and a comfortable chair."_s,
            u"scroll bar: Booking details"_s,
            u"field: Reply (Write a reply)"_s,
            u"  button: Send reply"_s,
            u"scroll bar: Bookings desk"_s,
        };
        QCOMPARE(outline(fixture.window()), expected);

        // The texts follow the selection.
        fixture.click(fixture.find(u"bookingCard4"_s));
        const QStringList after = outline(fixture.window());
        QVERIFY(after.contains(u"heading: Bookings #F1A178"_s));
        QVERIFY(after.contains(u"heading: Niles Garrow"_s));
        QVERIFY(after.contains(u"group: Security with: THB20,000"_s));
        QVERIFY(after.contains(cardLines(4, true).constFirst()));
        QVERIFY(after.contains(cardLines(0, false).constFirst()));
    }

    void everyShownTextIsRead_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<bool>("notice");
        QTest::addRow("1280 x 720") << QSizeF(1280, 720) << false << false;
        QTest::addRow("1920 x 1080") << QSizeF(1920, 1080) << false << false;
        QTest::addRow("narrow, drawer open") << QSizeF(1000, 720) << true << false;
        QTest::addRow("notice shown") << QSizeF(1280, 720) << false << true;
    }

    // Whatever a sighted user reads on the main screen, a screen reader reads too, as an element's
    // name or description; and no element it meets is without a name.
    void everyShownTextIsRead()
    {
        QFETCH(QSizeF, size);
        QFETCH(bool, drawer);
        QFETCH(bool, notice);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen(size));
        if (drawer) {
            fixture.click(fixture.find(u"menuButton"_s));
            QTRY_COMPARE(fixture.findObjectInWindow(u"sideDrawer"_s)->property("position").toReal(), 1.0);
        }
        if (notice) {
            fixture.find<SnackBarMessenger>(u"messenger"_s)->show(u"Admin Access Only"_s);
            QTRY_COMPARE(fixture.find<SnackBarMessenger>(u"messenger"_s)->phase(), SnackBarMessenger::Shown);
        }
        screenReaderOn();

        QStringList read;
        QStringList unnamed;
        const QStringList lines = outline(fixture.window());
        for (const QString &line : lines) {
            const QString element = line.section(u": "_s, 1).remove(u" [selected]"_s).simplified();
            read.append(element.toCaseFolded());
            if (element.isEmpty())
                unnamed.append(line.trimmed());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));

        QStringList unread;
        for (const QString &text : shownTexts(fixture.window())) {
            const QString folded = text.toCaseFolded();
            if (std::none_of(read.cbegin(), read.cend(), [&](const QString &r) { return r.contains(folded); }))
                unread.append(text);
        }
        QVERIFY2(unread.isEmpty(), qPrintable(u"not read: "_s + unread.join(u" | ")));
        QVERIFY(lines.size() > 60);
    }

    void selectionIsAnnounced_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("events");
        QTest::addRow("tap another card") << u"tap 3"_s << 3 << QStringList{u"card 0 left"_s, u"card 3 joined"_s};
        QTest::addRow("down") << u"down"_s << 1 << QStringList{u"card 0 left"_s, u"card 1 joined"_s};
        QTest::addRow("up") << u"up"_s << 1 << QStringList{u"card 1 joined"_s, u"card 2 left"_s};
        QTest::addRow("up from the first") << u"up from 0"_s << 0 << QStringList{};
        QTest::addRow("tap the selected card") << u"tap 0"_s << 0 << QStringList{};
    }

    // A change of selection, by tap or arrow key, tells screen readers which card left the
    // selection and which joined it; the selected card alone is selected and says so, and it
    // has the keyboard focus.
    void selectionIsAnnounced()
    {
        QFETCH(QString, action);
        QFETCH(int, selected);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        screenReaderOn();
        if (action == u"up") {
            fixture.find<MenuController>(u"menuController"_s)->changeApartmentIndex(2);
            fixture.settle();
        }
        QList<QObject *> cards;
        for (int card = 0; card < 5; ++card)
            cards.append(fixture.find(u"bookingCard%1"_s.arg(card)));
        AccessibilityEvents heard;
        if (action.startsWith(u"tap"))
            fixture.click(fixture.find(u"bookingCard"_s + action.back()));
        else
            QTest::keyClick(fixture.window(), action == u"down" ? Qt::Key_Down : Qt::Key_Up);
        fixture.settle();

        // Each card's joining or leaving is told once, as the selection events the bridge turns
        // into what screen readers hear. (The card's own state change, which Qt sends too, is
        // not passed on as a change of selection: the bus test hears each change once.)
        QStringList events;
        for (const AccessibilityEvents::Event &event : heard.events()) {
            const qsizetype card = cards.indexOf(event.object.data());
            if (card >= 0 && (event.type == QAccessible::Selection || event.type == QAccessible::SelectionAdd))
                events.append(u"card %1 joined"_s.arg(card));
            else if (card >= 0 && event.type == QAccessible::SelectionRemove)
                events.append(u"card %1 left"_s.arg(card));
        }
        events.sort();
        QTEST(events, "events");
        for (int card = 0; card < 5; ++card) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(fixture.find(u"bookingCard%1"_s.arg(card)));
            QVERIFY(iface->state().selectable);
            QCOMPARE(bool(iface->state().selected), card == selected);
            QCOMPARE(iface->text(QAccessible::Description), card == selected ? u"Selected"_s : QString());
        }
        QCOMPARE(fixture.window()->activeFocusItem(), fixture.find(u"bookingCard%1"_s.arg(selected)));
    }

    // Typing in the reply field tells screen readers what was inserted, removed or replaced and
    // where; text set by the program is left to the field's own event.
    void typingIsAnnounced()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        screenReaderOn();
        auto *field = fixture.find(u"replyField"_s);
        fixture.click(field);
        AccessibilityEvents events;
        // The edits screen readers are told of in the field, whoever sends them.
        const auto heard = [&events, field] {
            QStringList edits;
            for (const AccessibilityEvents::Event &event : events.events()) {
                if (event.object != field)
                    continue;
                if (event.type == QAccessible::TextInserted)
                    edits.append(u"inserted '%1' at %2"_s.arg(event.inserted).arg(event.position));
                else if (event.type == QAccessible::TextRemoved)
                    edits.append(u"removed '%1' at %2"_s.arg(event.removed).arg(event.position));
                else if (event.type == QAccessible::TextUpdated)
                    edits.append(u"replaced '%1' by '%2' at %3"_s.arg(event.removed, event.inserted).arg(event.position));
            }
            return edits;
        };

        fixture.typeText(u"Hi"_s);
        QTest::keyClick(fixture.window(), Qt::Key_Backspace);
        QTest::keyClick(fixture.window(), Qt::Key_A, Qt::ControlModifier);
        fixture.typeText(u"Yo"_s);
        QCOMPARE(heard(), (QStringList{u"inserted 'H' at 0"_s, u"inserted 'i' at 1"_s, u"removed 'i' at 1"_s,
                                       u"replaced 'H' by 'Y' at 0"_s, u"inserted 'o' at 1"_s}));

        // Text the program sets is told by the field itself, at most once, and not as typing.
        events.clear();
        field->setProperty("text", u"Dear guest"_s);
        QVERIFY(heard().size() <= 1);
        events.clear();
        fixture.typeText(u"!"_s);
        QCOMPARE(heard(), QStringList{u"inserted '!' at 10"_s});
    }

    void difference_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addRow("typed at the end") << u"Hel"_s << u"Hell"_s << qsizetype(3) << QString() << u"l"_s;
        QTest::addRow("typed within a run of the same letter") << u"Helo"_s << u"Hello"_s << qsizetype(3) << QString() << u"l"_s;
        QTest::addRow("pasted in the middle") << u"Dear guest"_s << u"Dear new guest"_s << qsizetype(5) << QString() << u"new "_s;
        QTest::addRow("erased at the start") << u"xHello"_s << u"Hello"_s << qsizetype(0) << u"x"_s << QString();
        QTest::addRow("selection replaced") << u"See you in May"_s << u"See you in March"_s << qsizetype(13)
                                            << u"y"_s << u"rch"_s;
        QTest::addRow("everything cleared") << u"Hi"_s << QString() << qsizetype(0) << u"Hi"_s << QString();
        QTest::addRow("no change") << u"Hi"_s << u"Hi"_s << qsizetype(2) << QString() << QString();
        // A character beyond the first plane is two code units; an edit never splits them.
        QTest::addRow("emoji after an emoji") << u"\U0001F600"_s << u"\U0001F600\U0001F601"_s << qsizetype(2)
                                              << QString() << u"\U0001F601"_s;
        QTest::addRow("emoji swapped for a sibling") << u"a\U0001F600b"_s << u"a\U0001F601b"_s << qsizetype(1)
                                                     << u"\U0001F600"_s << u"\U0001F601"_s;
    }

    // The edit reported for a change of the field's text is the smallest that explains it.
    void difference()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const AccessibleTextEdits::Edit edit = AccessibleTextEdits::difference(before, after);
        QTEST(edit.position, "position");
        QTEST(edit.removed, "removed");
        QTEST(edit.inserted, "inserted");
        QCOMPARE(before.left(edit.position) + edit.inserted + before.mid(edit.position + edit.removed.size()), after);
    }

    // Each notice is a notification with its text, and it is shown anew for every notice, also
    // when one follows another: a screen reader speaks a notification as it is shown.
    void noticeIsShownAsANotification()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *messenger = fixture.find<SnackBarMessenger>(u"messenger"_s);
        auto *host = fixture.findInWindow(u"snackBar"_s);
        QStringList shown;
        connect(host, &QQuickItem::visibleChanged, this, [&] {
            if (host->isVisible())
                shown.append(messenger->text());
        });
        SteppedAnimationClock clock;
        messenger->show(u"Admin Access Only"_s);
        messenger->show(u"Admin Access Only"_s);
        QVERIFY(clock.stepUntil([&] { return shown.size() == 2; }));
        QCOMPARE(shown, (QStringList{u"Admin Access Only"_s, u"Admin Access Only"_s}));

        // A notice that stays while it is read.
        QVERIFY(clock.stepUntil([&] { return messenger->phase() == SnackBarMessenger::Hidden; }));
        messenger->show(u"Admin Access Only"_s);
        QVERIFY(clock.stepUntil([&] { return messenger->phase() == SnackBarMessenger::Shown; }));
        screenReaderOn();
        QCOMPARE(outline(fixture.window()).filter(u"notification"_s), QStringList{u"notification: Admin Access Only"_s});
    }

    // After the hand-over the keyboard focus is on the selected card, so a screen reader starts
    // there; no focus ring shows until the keyboard is used.
    void focusStartsOnTheSelectedCard()
    {
        QmlFixture fixture(QmlFixture::handingOverAfter(400));
        QQuickWindow *window = fixture.showApp({1280, 720});
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_VERIFY(fixture.findInWindow(u"bookingCard0"_s));
        auto *first = fixture.findInWindow(u"bookingCard0"_s);
        QTRY_COMPARE(window->activeFocusItem(), first);
        QTRY_VERIFY(fixture.findInWindow(u"splashPage"_s) == nullptr);
        QVERIFY(!first->property("visualFocus").toBool());
        // Where a card's ring shows, a little inside its edge.
        const QPointF edge = first->mapToScene({first->width() / 2, 3.5});
        QCOMPARE(QmlFixture::pixel(fixture.grab(), edge), Theme::highlightGrey());

        QTest::keyClick(window, Qt::Key_Down);
        auto *second = fixture.findInWindow(u"bookingCard1"_s);
        QTRY_COMPARE(window->activeFocusItem(), second);
        const QImage frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, second->mapToScene({second->width() / 2, 3.5})), Theme::navy());
        QCOMPARE(QmlFixture::pixel(frame, edge), Theme::white());
    }
};

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
