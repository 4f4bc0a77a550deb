// SPDX-License-Identifier: MIT
#include "controllers/framekey.h"
#include "controllers/menucontroller.h"
#include "models/sidemenumodel.h"
#include "models/signedinuser.h"
#include "notices/snackbarmessenger.h"
#include "qmlfixture.h"
#include "theme/theme.h"
#include "theme/tintedsvgprovider.h"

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
    static void openDrawer(QmlFixture &fixture)
    {
        fixture.click(fixture.find(u"menuButton"_s));
        QTRY_COMPARE(drawerOf(fixture)->property("position").toReal(), 1.0);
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

    // A restricted entry asks for exactly one notice; "Bookings" for none. Nothing else changes:
    // the drawer stays open and the selection stays.
    void entries()
    {
        QFETCH(int, row);
        QFETCH(qreal, width);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({width, 720}));
        if (width < 1100)
            openDrawer(fixture);
        auto *messenger = fixture.find<SnackBarMessenger>(u"messenger"_s);
        QSignalSpy requested(messenger, &SnackBarMessenger::noticeRequested);
        QObject *drawer = width < 1100 ? drawerOf(fixture) : nullptr;
        std::optional<QSignalSpy> closing;
        if (drawer)
            closing.emplace(drawer, SIGNAL(aboutToHide()));

        QQuickItem *entry = entries(fixture).at(row);
        QCOMPARE(titleOf(entry), titles.at(row));
        fixture.click(entry);

        const bool restricted = titles.at(row) != u"Bookings";
        QCOMPARE(requested.count(), restricted ? 1 : 0);
        if (restricted)
            QCOMPARE(requested.first().first().toString(), u"Admin Access Only");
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

    // Quick taps queue one notice each; they are shown one after another.
    void quickTapsQueue()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        auto *messenger = fixture.find<SnackBarMessenger>(u"messenger"_s);
        // The first notice long enough to look at, the others brief.
        messenger->setDisplayDuration(1000);
        int entered = 0;
        connect(messenger, &SnackBarMessenger::phaseChanged, this,
                [&] { entered += messenger->phase() == SnackBarMessenger::Entering; });

        const QList<QQuickItem *> items = entries(fixture);
        fixture.click(items.at(0));
        fixture.click(items.at(4));
        fixture.click(items.at(7));
        QCOMPARE(entered, 1);
        QCOMPARE(messenger->pendingCount(), 2);

        // The first notice shows at the bottom of the page, in full.
        auto *snackBar = fixture.findInWindow(u"snackBar"_s);
        QTRY_COMPARE(messenger->phase(), SnackBarMessenger::Shown);
        QTRY_COMPARE(snackBar->mapToScene({0, snackBar->height()}).y(), 720.0);
        QCOMPARE(messenger->phase(), SnackBarMessenger::Shown);
        QCOMPARE(snackBar->width(), 1280.0);
        QCOMPARE(fixture.findInWindow(u"noticeText"_s)->property("text").toString(), u"Admin Access Only");
        messenger->setDisplayDuration(100);

        QTRY_COMPARE_WITH_TIMEOUT(entered, 3, 5000);
        QTRY_COMPARE(messenger->phase(), SnackBarMessenger::Hidden);
        QVERIFY(!snackBar->isVisible());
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
