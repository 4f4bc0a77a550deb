// SPDX-License-Identifier: MIT
#include "app/desk.h"
#include "expectedmessages.h"
#include "qmlfixture.h"
#include "splash/handover.h"
#include "theme/theme.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// The desk in a process whose bundled typefaces could not be registered: the resource that holds
// them is gone, as from a build that lost them. The desk says so on the console, falls back to the
// platform's face and otherwise starts, hands over and lays out as always.
class TestFontsMissing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // As TestSupport::initApplication() does, except that the typefaces are not there.
        Desk::configureApplication();
        Q_CLEANUP_RESOURCE(harrowlane_typefaces);
        const QStringList missing = TypefaceService::bundledFonts();
        for (const QString &file : missing)
            QVERIFY(!QFile::exists(file));
        ExpectedMessages console({{u"harrowlane.typeface"_s, QRegularExpression(u"could not register the font :/assets/fonts/.*\\.ttf - using the default face"_s)}});
        Desk::registerTypefaces();
        QCOMPARE(console.count(0), int(missing.size()));
        // A later registration, as the desk's own after the splash's first frame, changes nothing.
        const QStringList families = QFontDatabase::families();
        Desk::registerTypefaces();
        QCOMPARE(QFontDatabase::families(), families);
    }
    void init()
    {
        TestSupport::failOnAnyWarning();
    }

    void startsAndHandsOver()
    {
        QmlFixture fixture(QmlFixture::handingOverAfter(300));
        QVERIFY(fixture.showApp({1280, 720}));
        // The main route is shown and the page transition has ended.
        QTRY_VERIFY(DeskItems::mainRouteAtRest(fixture.window()));
        fixture.settle();
        for (QWindow *window : QGuiApplication::topLevelWindows())
            QVERIFY2(window == fixture.window() || !window->isVisible(), "no other window, no error dialog");

        // Everything of fixed size is where it always is.
        QCOMPARE(fixture.findInWindow(u"sideColumn"_s)->width(), 213.0); // a sixth, on a whole pixel
        QCOMPARE(fixture.findInWindow(u"detailPanel"_s)->height(), 630.0);
        QCOMPARE(fixture.findInWindow(u"headerBar"_s)->height(), 50.0);
        QCOMPARE(fixture.findInWindow(u"bookingScreen"_s)->x(), 213.0);

        // The texts are there, drawn in the fallback face.
        auto *number = fixture.findInWindow(u"headerNumber"_s);
        auto *heading = fixture.findInWindow(u"guestHeading"_s);
        auto *card = fixture.findInWindow(u"bookingCard0"_s);
        QCOMPARE(number->property("text").toString(), u'#' + card->property("bookingNumber").toString());
        QCOMPARE(heading->property("text").toString(), card->property("guestName").toString());
        const QImage frame = fixture.grab();
        // Dark pixels in a text's box: the text is drawn in some face.
        QVERIFY(Pixels::count(frame, number, Pixels::darkerThan(200)) > 10);
        QVERIFY(Pixels::count(frame, fixture.findInWindow(u"greeting"_s), Pixels::darkerThan(200)) > 10);
        // (within a step: the page's fade-in may leave its last step's opacity in the frame)
        VERIFY_COLOUR(QmlFixture::pixel(frame, {5, 700}), Theme::navy(), 2);

        // Selecting another booking still works.
        auto *second = fixture.findInWindow(u"bookingCard1"_s);
        fixture.click(second);
        QTRY_COMPARE(number->property("text").toString(), u'#' + second->property("bookingNumber").toString());
    }
};

QTEST_MAIN(TestFontsMissing)
#include "tst_fontsmissing.moc"
