// SPDX-License-Identifier: MIT
#include "app/desk.h"
#include "expectedmessages.h"
#include "qmlfixture.h"
#include "splash/handover.h"
#include "images/pictureprovider.h"
#include "theme/theme.h"
#include "images/tintedsvgprovider.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The desk started with something broken around it: a picture missing or corrupt, a drawing
// corrupt. It keeps running, shows everything else as
// usual, hands over after the delay and says what went wrong on the console only.
class TestFaults : public QObject
{
    Q_OBJECT

    // What the user sees of the main screen, item by item: where each part is and what it reads.
    struct Shown
    {
        QString name;
        // In scene coordinates, so a shift of any ancestor shows up here too.
        QRectF box;
        // Empty for items without a text property, which are then compared by place and size
        // alone.
        QString text;
        // Compares all three members. QRectF's own comparison is approximate, so rounding noise in
        // a box is no difference.
        bool operator==(const Shown &) const = default;
        // Found by QtTest through the argument's type, so a failed comparison of two lists prints
        // the differing item instead of only its index.
        friend char *toString(const Shown &shown)
        {
            return QTest::toString(u"%1 at %2,%3 %4 x %5 \"%6\""_s.arg(shown.name)
                                       .arg(shown.box.x()).arg(shown.box.y()).arg(shown.box.width())
                                       .arg(shown.box.height()).arg(shown.text));
        }
    };
    // Filled once by initTestCase() and only read afterwards; both fault tests compare their own
    // screen with it.
    QList<Shown> m_usual; // the main screen of a start without any fault

    // The result is ordered by the names below, then by the order in which the fixture finds the
    // items. Lists are compared position by position, so an item that vanishes or appears fails
    // the comparison as surely as one that moves.
    static QList<Shown> mainScreenAsShown(QmlFixture &fixture)
    {
        // The pictures and icons under test are left out on purpose of the comparison: what they
        // draw is checked by pixels, while the parts around them must not move. Some names, such
        // as guestName, can match several items.
        static const QStringList names{
            u"sideColumn"_s, u"userName"_s, u"companyName"_s, u"entryTitle"_s, u"menuButton"_s, u"bookingCard0"_s,
            u"bookingCard1"_s, u"bookingCard4"_s, u"guestName"_s, u"bookingNumber"_s, u"apartmentType"_s,
            u"movingDate"_s, u"headerBar"_s, u"headerNumber"_s, u"detailPanel"_s, u"actionBar"_s, u"guestHeading"_s,
            u"contactBox"_s, u"apartmentBox"_s, u"apartmentTitle"_s, u"rent"_s, u"emailBox"_s, u"greeting"_s,
            u"replyField"_s, u"sendButton"_s,
        };
        QList<Shown> shown;
        for (const QString &name : names) {
            for (QObject *object : fixture.findAllInWindow(name)) {
                auto *item = qobject_cast<QQuickItem *>(object);
                // The cast gives null for an object that is not an item. Hidden items are skipped,
                // as the user does not see them.
                if (item && item->isVisible())
                    shown.append({name, item->mapRectToScene(item->boundingRect()), item->property("text").toString()});
            }
        }
        return shown;
    }

    // Nothing but the desk's own window is on screen: no error dialog, no second window.
    static void verifyOnlyTheDeskIsShown(QmlFixture &fixture)
    {
        QList<QWindow *> shown;
        // Qt also lists top-level windows that are hidden, so only visible ones count.
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible())
                shown.append(window);
        }
        QCOMPARE(shown, QList<QWindow *>{fixture.window()});
        // The notice may not exist at all, which is as good as hidden.
        QQuickItem *notice = fixture.findInWindow(u"snackBar"_s);
        QVERIFY(!notice || !notice->isVisible()); // no notice either
    }

    // Every entry's icon has the same object name, so the entry is told by the title two parents
    // up. Gives null when no entry has exactly this title.
    static QQuickItem *menuEntryIcon(QmlFixture &fixture, const QString &title)
    {
        for (QObject *object : fixture.findAllInWindow(u"entryIcon"_s)) {
            auto *icon = qobject_cast<QQuickItem *>(object);
            if (icon->parentItem()->parentItem()->property("title").toString() == title)
                return icon;
        }
        return nullptr;
    }

private Q_SLOTS:
    // Takes the reference screen with no redirect in place. The window size must match the one the
    // fault tests use, or every box would differ.
    void initTestCase()
    {
        TestSupport::initApplication();
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        m_usual = mainScreenAsShown(fixture);
        // Guards against an empty reference, since two empty lists would compare equal and the
        // fault tests would prove nothing.
        QVERIFY(m_usual.size() > 20);
    }
    // Runs before each data row, so a message that a test does not list in its ExpectedMessages
    // counts against it.
    void init() { TestSupport::failOnAnyWarning(); }

    void pictureMissingOrCorrupt_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("corrupt");
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<QColor>("background");
        QTest::addRow("apartment picture missing") << u"header.png"_s << false << u"apartmentPicture"_s << Theme::highlightGrey();
        QTest::addRow("apartment picture corrupt") << u"header.png"_s << true << u"apartmentPicture"_s << Theme::highlightGrey();
        QTest::addRow("logo missing") << u"logo.png"_s << false << u"logo"_s << Theme::white();
        QTest::addRow("logo corrupt") << u"logo.png"_s << true << u"logo"_s << Theme::white();
        QTest::addRow("first thumbnail missing") << u"up1.png"_s << false << u"bookingCard0"_s << Theme::highlightGrey();
        // The splash picture is not part of the main screen, so there is no item to name and no
        // background to check; the empty name ends the test early.
        QTest::addRow("splash picture corrupt") << u"bg.png"_s << true << QString() << QColor();
    }

    // Where the picture would be, its background shows; everything else is where it always is.
    void pictureMissingOrCorrupt()
    {
        QFETCH(QString, picture);
        QFETCH(bool, corrupt);
        QFETCH(QString, shownIn);
        QFETCH(QColor, background);

        // A picture cut short: the first bytes of the apartment picture.
        const QString replacement = corrupt ? u"tests/faults/truncated.png"_s : u"assets/img/missing-"_s + picture;
        // The two faults fail at different stages, finding the file and decoding it, and each must
        // be reported with its own reason.
        const QString reason = corrupt ? u"picture could not be decoded"_s : u"picture not found"_s;
        // The order matters: count(0) below is the QML image's complaint, count(1) the provider's
        // own. Paths and URLs are escaped so that their dots match literally.
        ExpectedMessages console({{QString(), QRegularExpression(u"QML \\w*Image: Failed to get image from provider: "_s
                                                                + QRegularExpression::escape(PictureProvider::url(replacement).toString()))},
                                  {u"harrowlane.pictures"_s, QRegularExpression(reason + u".*"_s + QRegularExpression::escape(replacement))}});

        QmlFixture fixture;
        // Has to come before the screen is shown, because the pictures are requested while it
        // loads.
        fixture.redirectUrl(PictureProvider::url(u"assets/img/"_s + picture), PictureProvider::url(replacement));
        QVERIFY(fixture.showMainScreen({1280, 720}));
        // At least once rather than exactly once, as one picture may be requested by more than one
        // item.
        QVERIFY2(console.count(0) > 0 && console.count(1) > 0, "the fault is reported on the console");
        verifyOnlyTheDeskIsShown(fixture);
        QCOMPARE(mainScreenAsShown(fixture), m_usual);
        if (shownIn.isEmpty())
            return;

        QQuickItem *item = fixture.findInWindow(shownIn);
        // Each card has an item named thumbnail, so the search starts from the card itself.
        if (shownIn.startsWith(u"bookingCard"))
            item = item->findChild<QQuickItem *>(u"thumbnail"_s);
        QVERIFY(item);
        const QImage frame = fixture.grab();
        const QRectF box = item->mapRectToScene(item->boundingRect());
        VERIFY_COLOUR(QmlFixture::pixel(frame, box.center()), background, 2);
    }

    void drawingCorrupt_data()
    {
        QTest::addColumn<QString>("drawing");
        // Differs by row: an unreadable file, a drawing with an unusable view box and an absent
        // file are told apart on the console.
        QTest::addColumn<QString>("message"); // ours; the drawing parser may add its own
        QTest::addRow("cut short") << u"truncated.svg"_s << u"icon file is not a valid drawing"_s;
        QTest::addRow("not a drawing") << u"garbage.svg"_s << u"icon file is not a valid drawing"_s;
        QTest::addRow("empty file") << u"empty.svg"_s << u"icon file is not a valid drawing"_s;
        QTest::addRow("absurd view box") << u"huge-viewbox.svg"_s << u"icon file has an unusable view box"_s;
        QTest::addRow("missing") << u"no-such-drawing.svg"_s << u"icon file not found"_s;
    }

    // A broken drawing leaves its entry's icon box empty; the other entries keep their icons.
    void drawingCorrupt()
    {
        QFETCH(QString, drawing);
        QFETCH(QString, message);
        const QString broken = u"tests/faults/"_s + drawing;
        // The second pattern takes whatever Qt's SVG parser says. Its count is not checked below,
        // because not every broken file makes the parser speak.
        ExpectedMessages console({{u"harrowlane.images"_s, QRegularExpression(message + u".*"_s + QRegularExpression::escape(broken))},
                                  {u"qt.svg"_s, QRegularExpression(u".*"_s)}});

        QmlFixture fixture;
        // The tint is part of the URL, so the redirect names the white variant that the menu asks
        // for.
        fixture.redirectUrl(TintedSvgProvider::url(Qt::white, u"assets/icons/menu_task.svg"_s),
                            TintedSvgProvider::url(Qt::white, broken));
        QVERIFY(fixture.showMainScreen({1280, 720}));
        QVERIFY2(console.count(0) > 0, "the fault is reported on the console");
        verifyOnlyTheDeskIsShown(fixture);
        // The entry titles are in this list, so an icon box that collapsed and pulled its title
        // along would show here.
        QCOMPARE(mainScreenAsShown(fixture), m_usual);

        const QImage frame = fixture.grab();
        QQuickItem *brokenIcon = menuEntryIcon(fixture, u"Appointments"_s);
        QVERIFY(brokenIcon);
        // The box keeps its 16 pixels although nothing is drawn in it. Without this check a box of
        // no height would pass the count of 0 below trivially.
        QCOMPARE(brokenIcon->height(), 16.0);
        // A white stroke, or its anti-aliased edge, is light.
        QCOMPARE(Pixels::count(frame, brokenIcon, Pixels::lighterThan(160)), 0);
        // The control for the zero above: the same threshold does find light pixels in intact
        // icons. Titles are matched letter by letter, so they follow the menu's own spelling.
        for (const QString &title : {u"Dashbord"_s, u"View Listings"_s, u"Settings"_s})
            QVERIFY2(Pixels::count(frame, menuEntryIcon(fixture, title), Pixels::lighterThan(160)) > 5, qPrintable(title));
    }
};

// Windows and grabbed frames need a GUI application, unlike the plain text checks of
// tst_dateformat.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
