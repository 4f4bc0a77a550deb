// SPDX-License-Identifier: MIT
#include "controllers/framekey.h"
#include "controllers/menucontroller.h"
#include "models/sidemenumodel.h"
#include "models/signedinuser.h"
#include "notices/snackbarmessenger.h"
#include "qmlfixture.h"
#include "shownnotices.h"
#include "steppedanimationclock.h"
#include "theme/theme.h"
#include "images/tintedsvgprovider.h"

#include <QAbstractItemModelTester>
#include <QMutex>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The desk's tinted drawings, with a record of every id asked for.
class WatchedTintedProvider : public TintedSvgProvider
{
public:
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_requested.append(id);
        }
        return TintedSvgProvider::requestImage(id, size, requestedSize);
    }

    QStringList requested() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_requested;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_requested;
};

} // namespace

// The side menu: its header, its eight entries and the access notice.
class TestSideMenu : public QObject
{
    Q_OBJECT

public:
    // How the user sends the drawer away.
    enum class Closing { Escape, ScrimTap, Drag };
    Q_ENUM(Closing)

private:
    static const inline QStringList titles{u"Dashbord"_s, u"Bookings"_s, u"Appointments"_s, u"View Listings"_s,
                                           u"Store"_s, u"Notification"_s, u"Accounts"_s, u"Settings"_s};

    // The menu's entries, top to bottom, wherever the menu is shown.
    static QList<QQuickItem *> entries(QmlFixture &fixture)
    {
        QList<QQuickItem *> found;
        for (QObject *object : fixture.findAllInWindow(u"entryTitle"_s)) {
            auto *title = qobject_cast<QQuickItem *>(object);
            if (title->isVisible())
                found.append(title->parentItem()->parentItem());
        }
        std::sort(found.begin(), found.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
        return found;
    }
    static QString titleOf(QQuickItem *entry) { return entry->property("title").toString(); }
    static QObject *drawerOf(QmlFixture &fixture)
    {
        return fixture.find(u"mainScreen"_s)->property("drawer").value<QObject *>();
    }
    // Opens the drawer with the list's menu button and waits until it has quite opened.
    static void openDrawer(QmlFixture &fixture)
    {
        fixture.click(fixture.find(u"menuButton"_s));
        QTRY_COMPARE(drawerOf(fixture)->property("position").toReal(), 1.0);
        QTRY_VERIFY(drawerOf(fixture)->property("opened").toBool());
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    void header_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addRow("fixed column") << 1280.0;
        QTest::addRow("drawer") << 1000.0;
    }

    // The header shows the signed-in user (the window's caption) and the company under the logo.
    void header()
    {
        QFETCH(qreal, width);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({width, 720}));
        if (width < 1100)
            openDrawer(fixture);
        auto *user = fixture.findInWindow(u"userName"_s);
        QCOMPARE(user->property("text").toString(), SignedInUser::name());
        QCOMPARE(SignedInUser::name(), u"Toven R");
        QCOMPARE(user->property("font").value<QFont>().pixelSize(), 17);
        QCOMPARE(fixture.findInWindow(u"companyName"_s)->property("text").toString(), u"Quillory");
        // The logo is scaled down into the badge, never enlarged.
        auto *logo = fixture.findInWindow(u"logo"_s);
        QCOMPARE(logo->property("paintedWidth").toReal(), 50.0);
        const QImage frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, logo->mapToScene({-5, 25})), Theme::white()); // the badge
        QCOMPARE(QmlFixture::pixel(frame, logo->mapToScene({-25, 25})), Theme::navy());  // outside it

        QStringList shown;
        for (QQuickItem *entry : entries(fixture))
            shown.append(titleOf(entry));
        QCOMPARE(shown, titles);
    }

    // The list the menu is built from: eight rows in the menu's order, one of them current, the
    // current one without a drawing; only real rows answer a tap.
    void model()
    {
        SideMenuModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy denied(&model, &SideMenuModel::accessDenied);

        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            const QString title = index.data(SideMenuModel::TitleRole).toString();
            shown.append(title);
            const bool current = title == u"Bookings";
            QCOMPARE(index.data(SideMenuModel::CurrentRole).toBool(), current);
            QCOMPARE(index.data(SideMenuModel::IconSourceRole).toUrl().isEmpty(), current);
            QVERIFY(!index.data(SideMenuModel::IconSourceRole).toUrl().toString().contains(u"menu_tran"));
        }
        QCOMPARE(shown, titles);

        for (const int row : {-1, 8, 1})
            model.activate(row);
        QCOMPARE(denied.count(), 0);
        model.activate(0);
        QCOMPARE(denied.count(), 1);
    }

    void entries_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<qreal>("width");
        for (int row = 0; row < 8; ++row) {
            QTest::addRow("%s, column", qPrintable(titles.at(row))) << row << 1280.0;
            QTest::addRow("%s, drawer", qPrintable(titles.at(row))) << row << 1000.0;
        }
    }

    // A restricted entry brings up exactly one notice; "Bookings" none. Nothing else changes:
    // the drawer stays open and the selection stays.
    void entries()
    {
        QFETCH(int, row);
        QFETCH(qreal, width);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({width, 720}));
        if (width < 1100)
            openDrawer(fixture);
        ShownNotices notices(fixture.window());
        QObject *drawer = width < 1100 ? drawerOf(fixture) : nullptr;
        std::optional<QSignalSpy> closing;
        if (drawer)
            closing.emplace(drawer, SIGNAL(aboutToHide()));

        QQuickItem *entry = entries(fixture).at(row);
        QCOMPARE(titleOf(entry), titles.at(row));
        fixture.click(entry);

        const bool restricted = titles.at(row) != u"Bookings";
        QCOMPARE(notices.showing(), restricted);
        // Until it has gone, and long enough for one queued behind it to come up.
        {
            SteppedAnimationClock clock;
            QVERIFY(clock.stepUntil([&] { return !notices.showing(); }));
            clock.step(500);
            QVERIFY(!notices.showing());
        }
        QCOMPARE(notices.texts(), restricted ? QStringList{u"Admin Access Only"_s} : QStringList());
        QCOMPARE(fixture.find<MenuController>(u"menuController"_s)->getSelectedApartment(), 0);
        if (drawer) {
            QCOMPARE(closing->count(), 0);
            QCOMPARE(drawer->property("position").toReal(), 1.0);
        }
    }

    // Only "Bookings" is marked current: white with navy text; the others show their white icon
    // and red lock on navy.
    void entryColours()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        const QImage frame = fixture.grab();
        for (QQuickItem *entry : entries(fixture)) {
            const bool current = titleOf(entry) == u"Bookings";
            QCOMPARE(entry->property("current").toBool(), current);
            const QRectF box = entry->mapRectToScene(entry->boundingRect());
            QCOMPARE(QmlFixture::pixel(frame, box.topLeft() + QPointF(2, 2)), current ? Theme::white() : Theme::navy());
            // The leading 40: a navy glyph on white, or a white-tinted icon on navy.
            const QRectF leading(box.left() + 16, box.top(), 40, box.height());
            if (current) {
                QVERIFY(Pixels::count(frame, leading, Pixels::like(Theme::navy())) > 5);
            } else {
                // Anti-aliased strokes: count the pixels that are nearly white.
                QVERIFY2(Pixels::count(frame, leading, Pixels::like(Theme::white(), 48)) > 10, qPrintable(titleOf(entry)));
                QVERIFY(Pixels::count(frame, box.adjusted(box.width() - 40, 0, 0, 0), Pixels::like(Theme::red())) > 5);
            }
        }
    }

    // The "Bookings" entry carries its own icon but never draws it: the tinted drawings the desk
    // asks for are watched from outside, by a provider standing in for the desk's own.
    void transactionsIconNeverLoaded()
    {
        QmlFixture fixture;
        auto *watched = new WatchedTintedProvider;
        fixture.engine().removeImageProvider(QString(TintedSvgProvider::providerId));
        fixture.engine().addImageProvider(QString(TintedSvgProvider::providerId), watched);
        QVERIFY(fixture.showMainScreen({1280, 720}));
        fixture.resize({1000, 720});
        openDrawer(fixture);
        const QStringList requested = watched->requested();
        QCOMPARE(requested.filter(u"menu_"_s).size(), requested.size());
        QVERIFY(requested.size() >= 7);
        QVERIFY(requested.filter(u"menu_tran.svg"_s).isEmpty());
    }

    void tapWhileTheDrawerCloses_data()
    {
        QTest::addColumn<Closing>("closing");
        QTest::addColumn<bool>("midway");
        QTest::addRow("Escape, a tap at once") << Closing::Escape << false;
        QTest::addRow("Escape, a tap midway") << Closing::Escape << true;
        QTest::addRow("a tap on the scrim, a tap at once") << Closing::ScrimTap << false;
        QTest::addRow("a tap on the scrim, a tap midway") << Closing::ScrimTap << true;
        QTest::addRow("a drag, a tap at once") << Closing::Drag << false;
        QTest::addRow("a drag, a tap midway") << Closing::Drag << true;
    }

    // Once the drawer begins to close, a tap goes to the page beneath it: the booking card under
    // the pointer is selected, and the restricted menu entry that still slides over the card
    // takes nothing.
    void tapWhileTheDrawerCloses()
    {
        QFETCH(Closing, closing);
        QFETCH(bool, midway);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1000, 720}));
        openDrawer(fixture);
        QObject *drawer = drawerOf(fixture);
        QQuickWindow *window = fixture.window();
        auto *controller = fixture.find<MenuController>(u"menuController"_s);
        QQuickItem *card = fixture.find(u"bookingCard1"_s);
        const QPoint tap = card->mapToScene({card->width() / 2, card->height() / 2}).toPoint();
        // Under the open drawer the card's middle lies beneath a restricted entry.
        const QList<QQuickItem *> shown = entries(fixture);
        const auto over = std::find_if(shown.begin(), shown.end(), [&](QQuickItem *entry) {
            return entry->mapRectToScene(entry->boundingRect()).contains(tap);
        });
        QVERIFY(over != shown.end());
        QVERIFY(titleOf(*over) != u"Bookings");
        QCOMPARE(controller->getSelectedApartment(), 0);
        ShownNotices notices(fixture.window());

        std::optional<SteppedAnimationClock> clock(std::in_place);
        switch (closing) {
        case Closing::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case Closing::ScrimTap:
            QTest::mouseClick(window, Qt::LeftButton, {}, {900, 400});
            break;
        case Closing::Drag:
            // Grabbed by its surface and pulled most of the way towards the left edge.
            QTest::mousePress(window, Qt::LeftButton, {}, {280, 650});
            for (int x = 260; x >= 60; x -= 20)
                QTest::mouseMove(window, {x, 650});
            QTest::mouseRelease(window, Qt::LeftButton, {}, {60, 650});
            break;
        }
        // The drawer is on its way out; its surface, or its scrim, still lies over the card.
        QVERIFY(!drawer->property("opened").toBool());
        const qreal from = drawer->property("position").toReal();
        QVERIFY(from > 0.2);
        // Midway: it has slid half the way it had left to go. Between frames the window handles
        // what is pending, as it does on screen.
        for (int frame = 0; midway && frame < 60 && drawer->property("position").toReal() > from / 2; ++frame) {
            QCoreApplication::processEvents();
            clock->step();
        }
        const qreal position = drawer->property("position").toReal();
        QVERIFY(position > 0);
        QVERIFY(!midway || position <= from / 2);
        // As the tap lands the user still sees the drawer's navy surface sliding out and its scrim
        // darkening the desk.
        const QImage during = fixture.grab();
        QCOMPARE(QmlFixture::pixel(during, {position * Theme::drawerWidth() - 10, 700}), Theme::navy());
        const QPointF desk(990, 560);
        const int dimmed = QmlFixture::pixel(during, desk).lightness();
        QTest::mouseClick(window, Qt::LeftButton, {}, tap);
        QCOMPARE(notices.count(), 0);
        QCOMPARE(controller->getSelectedApartment(), 1);

        // Once the drawer and its scrim have gone, the card shows as the selected one.
        clock.reset();
        QTRY_COMPARE(drawer->property("position").toReal(), 0.0);
        fixture.hover({window->width() - 5.0, 5.0});
        QTRY_VERIFY(!card->property("hovered").toBool() && !card->property("down").toBool());
        QTRY_COMPARE(QmlFixture::pixel(fixture.grab(), DeskItems::cardBackground(card)), Theme::highlightGrey());
        const QImage after = fixture.grab();
        QCOMPARE(QmlFixture::pixel(after, DeskItems::cardBackground(fixture.find(u"bookingCard0"_s))), Theme::white());
        QVERIFY2(dimmed < QmlFixture::pixel(after, desk).lightness() - 10, qPrintable(QString::number(dimmed)));
    }

    // The tap on the scrim that sends the drawer away is the drawer's alone: the booking card
    // beneath the scrim is not selected by it.
    void scrimTapOnlyClosesTheDrawer()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1000, 720}));
        openDrawer(fixture);
        QObject *drawer = drawerOf(fixture);
        auto *controller = fixture.find<MenuController>(u"menuController"_s);
        QQuickItem *card = fixture.find(u"bookingCard1"_s);
        // Right of the drawer, on the scrim over the card.
        const QPointF onScrim(Theme::drawerWidth() + 20, card->mapToScene({0, card->height() / 2}).y());
        QVERIFY(card->mapRectToScene(card->boundingRect()).contains(onScrim));

        QTest::mouseClick(fixture.window(), Qt::LeftButton, {}, onScrim.toPoint());
        QVERIFY(!drawer->property("opened").toBool());
        QTRY_COMPARE(drawer->property("position").toReal(), 0.0);
        QCOMPARE(controller->getSelectedApartment(), 0);
    }

    // Called back by the menu button while it closes, the drawer is the user's again: it opens
    // in full and its entries answer a tap.
    void calledBackWhileClosing()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1000, 720}));
        openDrawer(fixture);
        QObject *drawer = drawerOf(fixture);
        ShownNotices notices(fixture.window());

        QTest::keyClick(fixture.window(), Qt::Key_Escape);
        QVERIFY(!drawer->property("opened").toBool());
        // The menu button lies under the drawer that is on its way out.
        QQuickItem *menuButton = fixture.find(u"menuButton"_s);
        QVERIFY(menuButton->mapToScene({menuButton->width(), 0}).x() < Theme::drawerWidth());
        fixture.click(menuButton);
        QTRY_VERIFY(drawer->property("opened").toBool());
        QCOMPARE(drawer->property("position").toReal(), 1.0);

        fixture.click(entries(fixture).at(2));
        QCOMPARE(notices.texts(), QStringList{u"Admin Access Only"_s});
        QVERIFY(drawer->property("opened").toBool());
    }

    // Quick taps queue one notice each; they are shown one after another.
    void quickTapsQueue()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *messenger = fixture.find<SnackBarMessenger>(u"messenger"_s);
        ShownNotices notices(fixture.window());
        SteppedAnimationClock clock;

        const QList<QQuickItem *> items = entries(fixture);
        fixture.click(items.at(0));
        fixture.click(items.at(4));
        fixture.click(items.at(7));
        QCOMPARE(notices.count(), 1);

        // The first notice shows at the bottom of the page, in full.
        auto *snackBar = fixture.findInWindow(u"snackBar"_s);
        QVERIFY(clock.stepUntil([&] { return messenger->phase() == SnackBarMessenger::Shown; }));
        QVERIFY(clock.stepUntil([&] { return snackBar->mapToScene({0, snackBar->height()}).y() == 720.0; }));
        QCOMPARE(messenger->phase(), SnackBarMessenger::Shown);
        QCOMPARE(snackBar->width(), 1280.0);
        QCOMPARE(fixture.findInWindow(u"noticeText"_s)->property("text").toString(), u"Admin Access Only");

        // The other two follow, and no more.
        QVERIFY(clock.stepUntil([&] { return !notices.showing(); }, 3 * 4500));
        QCOMPARE(notices.texts(), QStringList(3, u"Admin Access Only"_s));
    }

    // On a narrow window the notice shows above the open drawer and its scrim.
    void noticeAboveTheDrawer()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1000, 720}));
        openDrawer(fixture);
        auto *messenger = fixture.find<SnackBarMessenger>(u"messenger"_s);
        fixture.click(entries(fixture).at(2));
        QTRY_COMPARE(messenger->phase(), SnackBarMessenger::Shown);
        auto *snackBar = fixture.findInWindow(u"snackBar"_s);
        QTRY_COMPARE(snackBar->mapToScene({0, snackBar->height()}).y(), 720.0);

        const QImage frame = fixture.grab();
        const QRectF box = snackBar->mapRectToScene(snackBar->boundingRect());
        // Undimmed navy right of the drawer, where the scrim would otherwise darken the page.
        QCOMPARE(QmlFixture::pixel(frame, {900, box.top() + 5}), Theme::navy());
        auto *text = fixture.findInWindow(u"noticeText"_s);
        QVERIFY(Pixels::count(frame, text, Pixels::like(Theme::white())) > 20);
        QCOMPARE(drawerOf(fixture)->property("position").toReal(), 1.0);
    }
};

QTEST_MAIN(TestSideMenu)
#include "tst_sidemenu.moc"
