// SPDX-License-Identifier: MIT
#include "qmlfixture.h"
#include "theme/materialicons.h"
#include "theme/theme.h"
#include "images/tintedsvgprovider.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QQuickStyle>
#include <QTest>

using namespace Qt::StringLiterals;

// The desk's palette, type, icon glyphs and tinted icons.
class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, ahead of every test and data row, so the application set up here is shared by all
    // of them.
    void initTestCase() { TestSupport::initApplication(); }
    // Qt Test calls this before each test function and again before each data row. A test that
    // provokes a warning on purpose has to announce it with ignoreMessage before the call that
    // causes it.
    void init() { TestSupport::failOnAnyWarning(); }

    // Colours are written as 0xAARRGGBB, alpha first. The number in the translucent names is the
    // opacity in percent: black54 has alpha 0x8A, which is 138 of 255 or about 0.54, and white12
    // has 0x1F, which is 31 of 255 or about 0.12.
    void palette_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QRgb>("argb");
        QTest::addRow("navy") << "navy"_ba << QRgb(0xFF2A2D3E);
        QTest::addRow("accentBlue") << "accentBlue"_ba << QRgb(0xFF2697FF);
        QTest::addRow("ink") << "ink"_ba << QRgb(0xFF313131);
        QTest::addRow("highlightGrey") << "highlightGrey"_ba << QRgb(0xFFF7F7F7);
        QTest::addRow("panelGrey") << "panelGrey"_ba << QRgb(0xFFF9F9F9);
        QTest::addRow("black54") << "black54"_ba << QRgb(0x8A000000);
        QTest::addRow("black38") << "black38"_ba << QRgb(0x61000000);
        QTest::addRow("black12") << "black12"_ba << QRgb(0x1F000000);
        QTest::addRow("white54") << "white54"_ba << QRgb(0x8AFFFFFF);
        QTest::addRow("white12") << "white12"_ba << QRgb(0x1FFFFFFF);
        QTest::addRow("red") << "red"_ba << QRgb(0xFFF44336);
        QTest::addRow("blue") << "blue"_ba << QRgb(0xFF2196F3);
        QTest::addRow("green") << "green"_ba << QRgb(0xFF4CAF50);
        QTest::addRow("blueAccent") << "blueAccent"_ba << QRgb(0xFF448AFF);
        QTest::addRow("grey") << "grey"_ba << QRgb(0xFF9E9E9E);
    }

    // The colour is looked up by its property name, as QML would do it. A name that Theme lacks
    // gives an invalid colour, which reads as opaque black; no row expects that value, so a
    // renamed property fails here.
    void palette()
    {
        QFETCH(QByteArray, name);
        QFETCH(QRgb, argb);
        Theme theme;
        QCOMPARE(theme.property(name).value<QColor>().rgba(), argb);
    }

    // Row values have to match their column's type exactly, so a spacing of zero is written 0.0
    // and not 0. Weights are the plain numbers of QFont::Weight: 300 is light, 400 normal and 500
    // medium. The last column picks the expected colour, navy when true and black54 when false.
    void textRoles_data()
    {
        QTest::addColumn<Theme::TextRole>("role");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("letterSpacing");
        QTest::addColumn<bool>("navy");

        QTest::addRow("display large") << Theme::DisplayLarge << 96 << 300 << -1.5 << false;
        QTest::addRow("display medium") << Theme::DisplayMedium << 60 << 300 << -0.5 << false;
        QTest::addRow("display small") << Theme::DisplaySmall << 48 << 400 << 0.0 << false;
        QTest::addRow("headline large") << Theme::HeadlineLarge << 40 << 400 << 0.25 << false;
        QTest::addRow("headline medium") << Theme::HeadlineMedium << 34 << 400 << 0.25 << false;
        QTest::addRow("headline small") << Theme::HeadlineSmall << 24 << 400 << 0.0 << true;
        QTest::addRow("title large") << Theme::TitleLarge << 20 << 500 << 0.15 << true;
        QTest::addRow("title medium") << Theme::TitleMedium << 16 << 400 << 0.15 << true;
        QTest::addRow("title small") << Theme::TitleSmall << 14 << 500 << 0.1 << true;
        QTest::addRow("body large") << Theme::BodyLarge << 16 << 400 << 0.5 << true;
        QTest::addRow("body medium") << Theme::BodyMedium << 14 << 400 << 0.25 << true;
        QTest::addRow("body small") << Theme::BodySmall << 12 << 400 << 0.4 << false;
        QTest::addRow("label large") << Theme::LabelLarge << 14 << 500 << 1.25 << true;
        QTest::addRow("label medium") << Theme::LabelMedium << 11 << 400 << 1.5 << true;
        QTest::addRow("label small") << Theme::LabelSmall << 10 << 400 << 1.5 << true;
    }

    // QTEST compares a value with the named column of the current row, while QFETCH copies a
    // column into a local for checks that are not plain equality.
    void textRoles()
    {
        QFETCH(Theme::TextRole, role);
        QFETCH(bool, navy);
        const QFont font = Theme::fontFor(role);
        QCOMPARE(font.family(), u"Poppins");
        QTEST(font.pixelSize(), "pixelSize");
        // The column holds an int and QTEST needs equal types, hence the cast from the weight
        // enum.
        QTEST(int(font.weight()), "weight");
        // Logical pixels added after every character, which type keeps in 64ths of a pixel.
        QFETCH(qreal, letterSpacing);
        QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
        // An exact comparison would fail for spacings that are no multiple of 1/64. For example
        // 0.4 is 25.6 sixty-fourths, so it can only be kept as 25/64 (0.390625) or 26/64
        // (0.40625), and both lie within the tolerance; 0.25 is exactly 16/64.
        QVERIFY2(qAbs(font.letterSpacing() - letterSpacing) < 1.0 / 64, qPrintable(QString::number(font.letterSpacing())));
        QCOMPARE(font.capitalization(), QFont::MixedCase);
        QCOMPARE(Theme::textColorFor(role), navy ? Theme::navy() : Theme::black54());
        // The bundled face is what the text renderer actually uses.
        QCOMPARE(QFontInfo(font).family(), u"Poppins");
    }

    // Plain text is drawn in navy Poppins at the body size, with no style of its own, and spaced
    // as body text: a line is a quarter of a pixel per character wider than unspaced type.
    void plainTextIsNavyPoppins()
    {
        QmlFixture fixture;
        // This text is pasted between single quotes in the QML below, so it must not contain an
        // apostrophe or a backslash.
        const QString line = u"Sydney Australia, THB50,000 per month"_s;
        QVERIFY(fixture.showSnippet("Column {\n"
                                    "  AppText { objectName: 'text'; text: '\u2588\u2588\u2588\u2588' }\n"
                                    "  AppText { objectName: 'line'; text: '" + line.toUtf8() + "' }\n"
                                    "  AppText { objectName: 'unspaced'; text: '" + line.toUtf8() + "'; font.letterSpacing: 0 }\n"
                                    "}",
                                    {}, {400, 100}));
        auto *text = fixture.find(u"text"_s);
        QCOMPARE(text->property("font").value<QFont>().family(), u"Poppins");
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 14);
        const QImage frame = fixture.grab();
        // The sampled text is made of full block characters, which leave solid ink at its centre.
        // Ordinary letters could put a gap or a blended edge there, and the exact comparison would
        // fail.
        QCOMPARE(QmlFixture::pixel(frame, text->mapToScene({text->width() / 2, text->height() / 2})), Theme::navy());
        // The two lines differ only in their spacing, so the glyph widths cancel out. With 37
        // characters the difference is 37 * 0.25 = 9.25 pixels, counting the space added after the
        // last character.
        QCOMPARE(fixture.find(u"line"_s)->width() - fixture.find(u"unspaced"_s)->width(), line.size() * 0.25);
    }

    // Whatever the command line or the environment ask for, the controls are Material in the
    // desk's palette: ctest runs this test once more with "-style Basic" and a red accent asked
    // for in the environment.
    void controlsAreMaterialInTheDesksPalette()
    {
        QCOMPARE(QQuickStyle::name(), u"Material");
        QmlFixture fixture;
        // Material's values are attached properties, so the probe item copies them into ordinary
        // properties that the C++ side can read by name.
        QVERIFY(fixture.showSnippet("Item {\n"
                                    "  CheckBox { id: box; objectName: 'box'; checked: true }\n"
                                    "  Item { objectName: 'probe'; property color primary: Material.primaryColor;\n"
                                    "         property bool dark: Material.theme === Material.Dark }\n"
                                    "}\n",
                                    {}, {200, 80}));
        auto *box = fixture.find(u"box"_s);
        QVERIFY(box);
        // A checked Material box is filled with the accent, around its white tick.
        auto *indicator = box->property("indicator").value<QQuickItem *>();
        // The point lies just inside the indicator's top left corner, past its edge and clear of
        // the tick in the middle.
        QCOMPARE(QmlFixture::pixel(fixture.grab(), indicator->mapToScene({3, 3})), Theme::accentBlue());
        QCOMPARE(fixture.find(u"probe"_s)->property("primary").value<QColor>(), Theme::navy());
        QVERIFY(fixture.find(u"probe"_s)->property("dark").toBool());
    }

    // The desk speaks US English whatever the machine's language (the tests run under "C").
    void localeIsUsEnglish()
    {
        // A default-constructed QLocale is the application's default locale, which is what code
        // formatting dates and numbers gets unless it names another.
        QCOMPARE(QLocale().name(), u"en_US");
        QCOMPARE(QLocale().monthName(9, QLocale::ShortFormat), u"Sep");
    }

    // All code points lie in Unicode's private use area below 0x10000, so each fits in a single
    // QChar. The size check in the test relies on this: a code point above 0xFFFF would take a
    // surrogate pair and give a size of 2.
    void iconGlyphs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("codePoint");
        QTest::addRow("now_widgets") << u"now_widgets"_s << 0xe1bd;
        QTest::addRow("more_vert") << u"more_vert"_s << 0xe5d4;
        QTest::addRow("attach_file") << u"attach_file"_s << 0xe226;
        QTest::addRow("print") << u"print"_s << 0xe8ad;
        QTest::addRow("check_circle") << u"check_circle"_s << 0xe86c;
        QTest::addRow("lock") << u"lock"_s << 0xe897;
    }

    void iconGlyphs()
    {
        QFETCH(QString, name);
        QFETCH(int, codePoint);
        const QString glyph = MaterialIcons::glyphFor(name);
        QCOMPARE(glyph.size(), 1);
        QCOMPARE(glyph.at(0).unicode(), codePoint);
        // The icon font really has it.
        QFont font(MaterialIcons::family());
        QVERIFY(QFontMetrics(font).inFontUcs4(uint(codePoint)));
        // QFontInfo reports the font that was really matched, so a silent substitution for a
        // missing icon font shows up here.
        QCOMPARE(QFontInfo(font).family(), MaterialIcons::family());
    }

    // ignoreMessage works both ways: the matching warning is allowed, and the test fails if it
    // never arrives. The caller gets an empty string, not a substitute glyph.
    void unknownIconNameIsReported()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no glyph for icon.*add_alarm"_s));
        QVERIFY(MaterialIcons::glyphFor(u"add_alarm").isEmpty());
    }

    // Wherever an icon paints, the tint is painted with the icon's own coverage.
    void tintedIcon_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<int>("height");
        QTest::addRow("dashboard at 16") << u"assets/icons/menu_dashbord.svg"_s << 16;
        QTest::addRow("bell at 32") << u"assets/icons/menu_notification.svg"_s << 32;
        QTest::addRow("gear at 24") << u"assets/icons/menu_setting.svg"_s << 24;
    }

    void tintedIcon()
    {
        QFETCH(QString, asset);
        QFETCH(int, height);
        TintedSvgProvider provider;
        const QString id = TintedSvgProvider::url(Qt::white, asset).toString().section(u'/', 3);
        QSize size;
        // Only the height is asked for; the zero width leaves the provider to derive it from the
        // drawing's proportions.
        const QImage image = provider.requestImage(id, &size, QSize(0, height));
        QCOMPARE(image.height(), height);
        QCOMPARE(image.width(), height); // square view boxes
        QCOMPARE(size, image.size());

        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // pixelColor gives the colour with alpha divided out, so a half-covered edge pixel
                // of a white icon still reads 255 in each channel and only its alpha is lower.
                const QColor colour = image.pixelColor(x, y);
                if (colour.alpha() == 0)
                    continue;
                ++painted;
                QCOMPARE(colour.red(), 255);
                QCOMPARE(colour.green(), 255);
                QCOMPARE(colour.blue(), 255);
            }
        }
        // Together the two bounds rule out a blank image and a filled square. At height 16 the
        // count has to be above 25 and below 256.
        QVERIFY2(painted > height * height / 10, "the icon paints a visible shape");
        QVERIFY2(painted < height * height, "the icon's background stays transparent");
    }

    // An id is a colour, a slash and the asset's path. The last row starts directly with the path,
    // so its first part, "assets", is no colour.
    void brokenIconLeavesAnEmptyBox_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        QTest::addRow("missing file") << u"ffffff/assets/icons/no_such_icon.svg"_s << u"icon file not found.*no_such_icon"_s;
        QTest::addRow("not a drawing") << u"ffffff/assets/img/up1.png"_s << u"not a valid drawing.*up1.png"_s;
        QTest::addRow("no colour") << u"assets/icons/menu_task.svg"_s << u"without a colour"_s;
    }

    // Each failure has to give one matching warning and still return an image of the requested
    // height, fully transparent, so that the icon's place stays empty.
    void brokenIconLeavesAnEmptyBox()
    {
        QFETCH(QString, id);
        QFETCH(QString, message);
        TintedSvgProvider provider;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message));
        // The catch-all pattern is registered after the specific one, so that it does not use up
        // the provider's own message. It is added for this row alone because an announced message
        // that never comes fails the test.
        if (id.endsWith(u".png"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u".*"_s)); // the SVG parser's own complaint
        // The size pointer is null here, so the provider has to cope with a caller that does not
        // want the size back.
        const QImage image = provider.requestImage(id, nullptr, QSize(0, 16));
        QCOMPARE(image.height(), 16);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y).alpha(), 0);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// at the end, after the declaration.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
