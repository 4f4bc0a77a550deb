// SPDX-License-Identifier: MIT
#include "app/desk.h"
#include "qmlfixture.h"
#include "theme/theme.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// How the desktop knows the desk: the desktop file name its windows carry, which must name the
// installed desktop entry and metainfo, and the icon its windows show.
class TestIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    void desktopFileName()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), u"com.harrowlane.desk");
        const QString dist = QStringLiteral(HARROWLANE_SOURCE_DIR "/dist/linux/") + QGuiApplication::desktopFileName();
        QVERIFY(QFile::exists(dist + u".desktop"_s));
        QVERIFY(QFile::exists(dist + u".metainfo.xml.in"_s));
        QCOMPARE(QCoreApplication::applicationName(), u"Harrowlane"); // the X11 window class
    }

    void windowIcon_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {HARROWLANE_ICON_SIZES})
            QTest::addRow("%dx%d", size, size) << size;
    }

    // Each drawn size is there as drawn: the navy tile with the white roof.
    void windowIcon()
    {
        QFETCH(int, size);
        const QIcon icon = Desk::applicationIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        VERIFY_COLOUR(image.pixelColor(size / 2, size * 14 / 100), Theme::navy(), 8);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // the rounded corner
    }

    // The app's window shows the desk's icon, from its first frames on.
    void appWindowIcon()
    {
        QmlFixture fixture;
        QQuickWindow *window = fixture.showApp({1280, 720});
        QVERIFY(window);
        QTRY_COMPARE(window->icon().availableSizes(), Desk::applicationIcon().availableSizes());
    }
};

QTEST_MAIN(TestIdentity)
#include "tst_identity.moc"
