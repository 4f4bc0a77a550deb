// SPDX-License-Identifier: MIT
#include "images/bundlediconengine.h"
#include "qmlfixture.h"
#include "resampling.h"
#include "images/pictureprovider.h"
#include "images/tintedsvgprovider.h"
#include "theme/theme.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PictureProvider::Fill)

// The desk's pictures and its window icon, decoded at the size they are drawn and read without
// the installed image-format plugins.
class TestPictures : public QObject
{
    Q_OBJECT

    // The picture as stored, read the way the desk reads it.
    static QImage stored(const QString &path)
    {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }

    // Image-format plugins mapped into this process.
    static QStringList imageFormatPlugins()
    {
        QFile maps(u"/proc/self/maps"_s);
        if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
            return {u"(no /proc/self/maps)"_s};
        QStringList found;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            if (line.contains("/imageformats/") && !found.contains(QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1))))
                found.append(QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1)));
        }
        return found;
    }

    // The largest difference of a colour channel where both pictures are opaque. At the edge of
    // a transparent shape, scaling with and without premultiplied alpha rightly differ.
    static int largestDifference(const QImage &a, const QImage &b)
    {
        const QImage x = a.convertToFormat(QImage::Format_ARGB32);
        const QImage y = b.convertToFormat(QImage::Format_ARGB32);
        int largest = 0;
        int opaque = 0;
        for (int row = 0; row < x.height(); ++row) {
            for (int column = 0; column < x.width(); ++column) {
                const QRgb p = x.pixel(column, row);
                const QRgb q = y.pixel(column, row);
                if (qAlpha(p) < 255 || qAlpha(q) < 255)
                    continue;
                ++opaque;
                largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            }
        }
        // A picture with hardly anything opaque proves nothing.
        return opaque * 4 >= x.width() * x.height() ? largest : 255;
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::initApplication(); }
    void init() { TestSupport::failOnAnyWarning(); }

    // First, while nothing else in this process has read a picture: neither the pictures nor the
    // window icon bring in the image-format plugins (twenty libraries on a usual desktop).
    void readWithoutImageFormatPlugins()
    {
        QVERIFY(!PictureProvider::read(u":/assets/img/header.png"_s, {0, 170}).isNull());
        auto *engine = new BundledIconEngine;
        engine->addFile(u":/dist/linux/icons/hicolor/32x32/apps/harrowlane-desk.png"_s, {32, 32}, QIcon::Normal, QIcon::Off);
        QVERIFY(!QIcon(engine).pixmap(32, 32).isNull());
        QCOMPARE(imageFormatPlugins(), QStringList());
    }

    // The desk itself, with every picture shown, has none of them loaded either.
    void deskShowsPicturesWithoutImageFormatPlugins()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1280, 720}));
        for (const QString &name : {u"apartmentPicture"_s, u"logo"_s, u"thumbnail"_s}) {
            const QList<QObject *> pictures = fixture.findAllInWindow(name);
            QVERIFY(!pictures.isEmpty());
            for (QObject *picture : pictures)
                QCOMPARE(picture->property("status").toInt(), 1); // Image.Ready
        }
        QCOMPARE(imageFormatPlugins(), QStringList());
    }

    void decodedSize_data()
    {
        using Fill = PictureProvider::Fill;
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<QSize>("decoded");
        QTest::addRow("nothing asked") << QSize(600, 400) << QSize(-1, -1) << Fill::ScaleDown << QSize(600, 400);
        QTest::addRow("height asked") << QSize(600, 400) << QSize(0, 170) << Fill::ScaleDown << QSize(255, 170);
        QTest::addRow("width asked") << QSize(600, 400) << QSize(110, 0) << Fill::ScaleDown << QSize(110, 73);
        QTest::addRow("box, width binds") << QSize(160, 120) << QSize(41, 38) << Fill::ScaleDown << QSize(41, 31);
        QTest::addRow("box, height binds") << QSize(160, 120) << QSize(63, 38) << Fill::ScaleDown << QSize(51, 38);
        QTest::addRow("larger than the picture") << QSize(100, 100) << QSize(200, 150) << Fill::ScaleDown << QSize(100, 100);
        QTest::addRow("one side larger") << QSize(100, 100) << QSize(200, 50) << Fill::ScaleDown << QSize(50, 50);
        QTest::addRow("tiny, never zero") << QSize(600, 400) << QSize(1, 1) << Fill::ScaleDown << QSize(1, 1);
        QTest::addRow("no picture") << QSize(0, 0) << QSize(50, 50) << Fill::ScaleDown << QSize(0, 0);
        QTest::addRow("stretched to a region") << QSize(600, 400) << QSize(112, 171) << Fill::Stretch << QSize(112, 171);
        QTest::addRow("stretched beyond the picture") << QSize(600, 400) << QSize(700, 800) << Fill::Stretch << QSize(700, 800);
        QTest::addRow("stretched, one side asked") << QSize(600, 400) << QSize(0, 170) << Fill::Stretch << QSize(255, 170);
        QTest::addRow("stretched, nothing asked") << QSize(600, 400) << QSize(-1, -1) << Fill::Stretch << QSize(600, 400);
    }

    void decodedSize()
    {
        QFETCH(QSize, natural);
        QFETCH(QSize, requested);
        QFETCH(PictureProvider::Fill, fill);
        QTEST(PictureProvider::decodedSize(natural, requested, fill), "decoded");
    }

    // A picture asked for at another size is the stored one resized once, as Pillow's Lanczos
    // resize makes it, in full colour (a picture stored with a palette is not dithered back into
    // it), opaque where it is. The sizes are the ones the views draw each picture at.
    void readScaled_data()
    {
        using Fill = PictureProvider::Fill;
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<QSize>("drawn");
        QTest::addRow("apartment picture") << u":/assets/img/header.png"_s << QSize(0, 170) << Fill::ScaleDown << QSize(255, 170);
        QTest::addRow("apartment picture, stretched") << u":/assets/img/header.png"_s << QSize(112, 171) << Fill::Stretch << QSize(112, 171);
        QTest::addRow("thumbnail") << u":/assets/img/up3.png"_s << QSize(41, 38) << Fill::ScaleDown << QSize(41, 31);
        QTest::addRow("thumbnail with a palette of 243 colours") << u":/assets/img/up2.png"_s << QSize(76, 57) << Fill::ScaleDown << QSize(76, 57);
        QTest::addRow("logo, with transparency") << u":/assets/img/logo.png"_s << QSize(50, 50) << Fill::ScaleDown << QSize(50, 50);
        QTest::addRow("splash picture, as stored") << u":/assets/img/bg.png"_s << QSize() << Fill::ScaleDown << QSize(1280, 720);
    }

    void readScaled()
    {
        QFETCH(QString, path);
        QFETCH(QSize, requested);
        QFETCH(PictureProvider::Fill, fill);
        QFETCH(QSize, drawn);
        const QImage original = stored(path);
        const QImage picture = PictureProvider::read(path, requested, fill);
        QCOMPARE(picture.size(), drawn);
        QCOMPARE(picture.hasAlphaChannel(), original.hasAlphaChannel());
        const QImage reference = drawn == original.size() ? original : Resampling::lanczos(original, drawn);
        QVERIFY(!reference.isNull());
        // Over a grey that shows a transparent edge as much as an opaque one.
        QImage grey(drawn, QImage::Format_RGB32);
        grey.fill(QColor(128, 128, 128));
        const Resampling::Difference difference =
            Resampling::compare(Resampling::over(picture, grey), Resampling::over(reference, grey));
        qInfo("%.1f dB, mean error %.2f, largest %d", difference.psnr, difference.meanError, largestDifference(picture, reference));
        QVERIFY2(difference.psnr >= Resampling::onePassPsnr,
                 qPrintable(u"%1 dB, mean error %2"_s.arg(difference.psnr, 0, 'f', 1).arg(difference.meanError, 0, 'f', 2)));
    }

    // The check a drawn picture is held to tells one resampling from two: a thumbnail decoded at
    // 41 device pixels and drawn at 41 passes it; the same picture drawn at 40.89, scaled again
    // on the way to the screen, falls short of it.
    void resampledTwiceFallsShort_data()
    {
        QTest::addColumn<qreal>("drawnWidth");
        QTest::addColumn<bool>("passes");
        QTest::addRow("decoded at 41 px, drawn at 41") << 41.0 << true;
        QTest::addRow("decoded at 41 px, drawn at 40.89") << 40.89 << false;
    }

    void resampledTwiceFallsShort()
    {
        QFETCH(qreal, drawnWidth);
        QFETCH(bool, passes);
        QmlFixture fixture;
        QQuickItem *root = fixture.showSnippet("Item {\n"
                                               "  id: root\n"
                                               "  required property real drawnWidth\n"
                                               "  Image {\n"
                                               "    objectName: 'picture'\n"
                                               "    x: 10; y: 10; width: root.drawnWidth; height: 31\n"
                                               "    source: 'image://pictures/assets/img/up3.png'\n"
                                               "    sourceSize: Qt.size(41, 31)\n"
                                               "  }\n"
                                               "}\n",
                                               {{u"drawnWidth"_s, drawnWidth}}, {80, 60});
        QVERIFY(root);
        auto *picture = fixture.find<QQuickItem>(u"picture"_s);
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        const QImage frame = fixture.grab();
        picture->setVisible(false);
        const QImage behind = fixture.grab();
        // The device pixels the picture covers, as the user sees its item.
        const QRect drawn(10, 10, qCeil(drawnWidth), 31);
        const Resampling::Difference difference =
            Resampling::fromOnePass(frame, behind, stored(u":/assets/img/up3.png"_s), drawn, drawn);
        qInfo("drawn at %.2f: %.1f dB, mean error %.1f", drawnWidth, difference.psnr, difference.meanError);
        QCOMPARE(difference.psnr >= Resampling::onePassPsnr, passes);
    }

    // What a view asks for in the image's URL: a picture stretched to a size in device pixels;
    // anything else after the path leaves it scaled down to the size the view asks for.
    void requestImage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("given");
        QTest::addRow("scaled down") << u"assets/img/header.png"_s << QSize(0, 170) << QSize(255, 170);
        QTest::addRow("stretched") << u"assets/img/header.png?stretch=112x171"_s << QSize() << QSize(112, 171);
        QTest::addRow("stretched, the view's size aside") << u"assets/img/header.png?stretch=40x300"_s << QSize(0, 170) << QSize(40, 300);
        QTest::addRow("an unknown query") << u"assets/img/header.png?stretch=wide"_s << QSize(0, 170) << QSize(255, 170);
        QTest::addRow("a stretch without its height") << u"assets/img/header.png?stretch=40x"_s << QSize(0, 170) << QSize(255, 170);
        QTest::addRow("a stretch with a sign") << u"assets/img/header.png?stretch=+40x300"_s << QSize(0, 170) << QSize(255, 170);
        QTest::addRow("a stretch of three sides") << u"assets/img/header.png?stretch=40x300x2"_s << QSize(0, 170) << QSize(255, 170);
    }

    void requestImage()
    {
        QFETCH(QString, id);
        QFETCH(QSize, requested);
        PictureProvider provider;
        QSize size;
        const QImage image = provider.requestImage(id, &size, requested);
        QTEST(image.size(), "given");
        QTEST(size, "given");
    }

    // A picture that is missing or cut short gives no image and says which file on the console.
    void readBroken_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::addRow("missing") << false << u"picture not found"_s;
        QTest::addRow("cut short") << true << u"picture could not be decoded"_s;
    }

    void readBroken()
    {
        QFETCH(bool, exists);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"header.png"_s);
        if (exists) {
            QFile original(u":/assets/img/header.png"_s);
            QVERIFY(original.open(QIODevice::ReadOnly));
            QFile cut(path);
            QVERIFY(cut.open(QIODevice::WriteOnly));
            cut.write(original.read(120));
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message + u".*"_s + QRegularExpression::escape(path)));
        QVERIFY(PictureProvider::read(path, {0, 170}).isNull());
    }

    // A stretch too large to hold gives no image and a console message, not a crash.
    void readTooLarge()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"picture too large.*header.png"_s));
        QVERIFY(PictureProvider::read(u":/assets/img/header.png"_s, {100'000, 100'000}, PictureProvider::Fill::Stretch).isNull());
    }

    // The window icon lists every drawn size, for the window systems that take them all, and
    // answers each request from the nearest drawn size, never enlarged.
    void windowIcon_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("drawnFrom"); // the drawn size the request is answered from
        QTest::addColumn<int>("given");
        QTest::addRow("a drawn size") << 32 << 32 << 32;
        QTest::addRow("between two drawn sizes") << 40 << 48 << 40;
        QTest::addRow("smaller than any") << 12 << 16 << 12;
        QTest::addRow("larger than any") << 512 << 256 << 256;
    }

    void windowIcon()
    {
        QFETCH(int, asked);
        QFETCH(int, drawnFrom);
        QFETCH(int, given);
        const auto file = [](int size) {
            return u":/dist/linux/icons/hicolor/%1x%1/apps/harrowlane-desk.png"_s.arg(size);
        };
        auto *engine = new BundledIconEngine;
        // Added out of order, as a caller may.
        for (const int size : {256, 16, 24, 128, 32, 48, 64})
            engine->addFile(file(size), QSize(size, size), QIcon::Normal, QIcon::Off);
        const QIcon icon(engine);
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
        QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(given, given));

        // As the same files in an ordinary icon show, decoded all at once.
        QIcon ordinary;
        ordinary.addFile(file(drawnFrom), QSize(drawnFrom, drawnFrom));
        const QImage shown = icon.pixmap(asked, asked).toImage();
        QCOMPARE(shown.size(), QSize(given, given));
        const int difference = largestDifference(shown, ordinary.pixmap(asked, asked).toImage());
        QVERIFY2(difference <= 1, qPrintable(QString::number(difference)));
    }

    // A size whose file is gone gives no pixmap and a console message, not a crash.
    void windowIconFileMissing()
    {
        auto *engine = new BundledIconEngine;
        engine->addFile(u":/no/such/icon.png"_s, {32, 32}, QIcon::Normal, QIcon::Off);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"picture not found.*:/no/such/icon.png"_s));
        QVERIFY(QIcon(engine).pixmap(32, 32).isNull());
    }

    // A window dragged from 1920 to 1000 wide and back: the apartment picture is decoded anew for
    // each size of its share, off the UI thread, and every frame meanwhile shows the picture
    // before it stretched to the share, never the box's grey beneath it; once decoded, the share
    // shows the picture of its own size.
    void resizeKeepsThePictureShown()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1920, 1080}));
        QQuickWindow *window = fixture.window();
        auto *picture = qobject_cast<QQuickItem *>(fixture.find(u"apartmentPicture"_s));
        QVERIFY(picture);
        constexpr int steps = 40;
        for (int step = 1; step <= steps; ++step) {
            const int width = 1920 - 920 * std::min(step, steps - step) / (steps / 2);
            window->resize(width, 1080);
            QCoreApplication::processEvents();
            const QImage frame = fixture.grab();
            const QRectF share = picture->mapRectToScene({0, 0, picture->width(), picture->height()});
            QVERIFY2(share.width() > 40 && share.height() > 100, qPrintable(u"%1 wide: a share of %2 x %3"_s.arg(width).arg(share.width()).arg(share.height())));
            int grey = 0;
            int seen = 0;
            for (qreal y = share.top() + 0.5; y < share.bottom(); y += 3) {
                for (qreal x = share.left() + 0.5; x < share.right(); x += 3) {
                    ++seen;
                    grey += QmlFixture::pixel(frame, {x, y}) == Theme::highlightGrey();
                }
            }
            QVERIFY2(grey * 100 < seen, qPrintable(u"%1 wide: %2 of %3 points of the share are blank"_s.arg(width).arg(grey).arg(seen)));
        }
        fixture.settle();
        QCOMPARE(QSizeF(picture->implicitWidth(), picture->implicitHeight()), picture->size());
    }

    // Every texture the desk draws with is made and kept by Qt: its pictures and drawings reach
    // the views as images, and none of its own items draws with scene-graph nodes of its own (the
    // splash's indicator paints through Qt's painted item). The sanitizer suite relies on this
    // when it leaves the textures Qt keeps out of its leak reports.
    void texturesAreQtsOwn()
    {
        QmlFixture fixture(QmlFixture::handingOverAfter(3'600'000));
        QVERIFY(fixture.showApp({1280, 720}));
        for (const QLatin1StringView provider : {TintedSvgProvider::providerId, PictureProvider::providerId})
            QCOMPARE(fixture.engine().imageProvider(QString(provider))->imageType(), QQmlImageProviderBase::Image);

        // The splash, and the main route made behind it.
        QTRY_VERIFY(fixture.findInWindow(u"mainRoute"_s));
        QStringList drawnByTheDesk;
        QStringList paintedByTheDesk;
        QList<QQuickItem *> pending{fixture.window()->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            pending.append(item->childItems());
            // The C++ class beneath the QML types built on it: Qt's own start with a Q.
            const QMetaObject *type = item->metaObject();
            while (QByteArray(type->className()).contains("_QML"))
                type = type->superClass();
            if (type->className()[0] == 'Q' || !(item->flags() & QQuickItem::ItemHasContents))
                continue;
            (item->inherits("QQuickPaintedItem") ? paintedByTheDesk : drawnByTheDesk) << QString::fromLatin1(type->className());
        }
        QVERIFY2(drawnByTheDesk.isEmpty(), qPrintable(drawnByTheDesk.join(u", "_s)));
        QCOMPARE(paintedByTheDesk, QStringList{u"FoldingCube"_s});
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
