// SPDX-License-Identifier: MIT
#include "qmlfixture.h"
#include "resampling.h"
#include "theme/theme.h"
#include "images/tintedsvgprovider.h"

#include <QImageReader>
#include <algorithm>
#include <functional>
#include <QMutex>
#include <QQmlEngine>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The desk's tinted-icon provider, noting the raster size each drawing is asked for. With
// `scaleUp` it draws at the logical size and scales that up to the size asked for: the blurry
// icon a raster made for ratio 1 gives, to show that the sharpness check can tell.
class RecordingProvider : public TintedSvgProvider
{
public:
    explicit RecordingProvider(bool scaleUp = false)
        : m_scaleUp(scaleUp)
    {
    }

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        {
            QMutexLocker lock(&m_sizesMutex);
            m_sizes.append(requestedSize);
        }
        if (!m_scaleUp)
            return TintedSvgProvider::requestImage(id, size, requestedSize);
        const QImage logical = TintedSvgProvider::requestImage(id, nullptr, QSize(0, 16));
        const QImage image = logical.scaledToHeight(requestedSize.height(), Qt::SmoothTransformation);
        if (size)
            *size = image.size();
        return image;
    }

    QList<QSize> sizes() const
    {
        QMutexLocker lock(&m_sizesMutex);
        return m_sizes;
    }

private:
    bool m_scaleUp;
    mutable QMutex m_sizesMutex;
    QList<QSize> m_sizes;
};

RecordingProvider *installRecordingProvider(QmlFixture &fixture, bool scaleUp = false)
{
    auto *provider = new RecordingProvider(scaleUp);
    fixture.engine().removeImageProvider(QString(TintedSvgProvider::providerId));
    fixture.engine().addImageProvider(QString(TintedSvgProvider::providerId), provider);
    return provider;
}

} // namespace

// The desk on screens of device pixel ratio 1, 1.25, 1.5 and 2 (the process runs once per ratio,
// with QT_SCALE_FACTOR set): the same layout in logical pixels, icons drawn at the device's
// resolution.
class TestHiDpi : public QObject
{
    Q_OBJECT

    qreal m_ratio = 1;

    // The visible white menu icons.
    static QList<QQuickItem *> menuIcons(QmlFixture &fixture)
    {
        QList<QQuickItem *> icons;
        for (QObject *object : fixture.findAllInWindow(u"entryIcon"_s)) {
            auto *icon = qobject_cast<QQuickItem *>(object);
            if (icon->isVisible())
                icons.append(icon);
        }
        return icons;
    }

    // Pure white device pixels of the frame inside `box` (logical) that touch a pure navy one,
    // sideways or diagonally:
    // the edge of a drawing rasterised at the device's resolution. A raster scaled up from the
    // logical size blurs every edge into in-between greys, so it has none.
    static int sharpEdgePixels(const QImage &frame, QRectF box)
    {
        const QRect device = QRectF(box.topLeft() * frame.devicePixelRatio(), box.size() * frame.devicePixelRatio())
                                 .toAlignedRect()
                                 .intersected(frame.rect().adjusted(1, 1, -1, -1));
        const QRgb white = Theme::white().rgb();
        const QRgb navy = Theme::navy().rgb();
        int count = 0;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                if (frame.pixel(x, y) != white)
                    continue;
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touches = touches || frame.pixel(x + dx, y + dy) == navy;
                count += touches;
            }
        }
        return count;
    }

    static int sharpEdgePixels(QmlFixture &fixture, const QImage &frame)
    {
        int count = 0;
        for (QQuickItem *icon : menuIcons(fixture))
            count += sharpEdgePixels(frame, icon->mapRectToScene(icon->boundingRect()));
        return count;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The offscreen platform has no pointing device, so controls would not take hover on it.
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
        TestSupport::initApplication();
        m_ratio = qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble();
        QVERIFY(m_ratio >= 1);
    }
    void init() { TestSupport::failOnAnyWarning(); }

    // The process really runs at the ratio it was started for.
    void windowRatio()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1200, 720}));
        QCOMPARE(fixture.window()->devicePixelRatio(), m_ratio);
        const QImage frame = fixture.grab();
        QCOMPARE(frame.devicePixelRatio(), m_ratio);
        QCOMPARE(frame.size(), (QSizeF(1200, 720) * m_ratio).toSize());
    }

    void layout_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addRow("fixed column at 1200") << 1200.0;
        QTest::addRow("fixed column at 1920") << 1920.0;
        QTest::addRow("drawer at 1000") << 1000.0;
    }

    // Every ratio lays the desk out alike in logical pixels.
    void layout()
    {
        QFETCH(qreal, width);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({width, 720}));
        const bool wide = width >= 1100;
        // The menu's sixth and the list's three eighths of the rest, each to the nearest pixel
        // that is whole in logical and device pixels alike: every 4 logical pixels at 1.25, every 2
        // at 1.5, every one at 1 and 2.
        const qreal step = m_ratio == 1.25 ? 4 : m_ratio == 1.5 ? 2 : 1;
        const auto onDevicePixels = [step](qreal x) { return std::round(x / step) * step; };
        const qreal column = wide ? onDevicePixels(width / 6) : 0;

        auto *desk = fixture.find(u"bookingScreen"_s);
        QCOMPARE(desk->x(), column);
        QCOMPARE(desk->width(), width - column);
        if (wide)
            QCOMPARE(fixture.find(u"sideColumn"_s)->width(), column);

        auto *header = fixture.find(u"headerBar"_s);
        auto *panel = fixture.find(u"detailPanel"_s);
        const qreal listWidth = onDevicePixels(column + (width - column) * 3 / 8) - column;
        QCOMPARE(header->mapRectToScene(header->boundingRect()), QRectF(column + listWidth, 0, width - column - listWidth, 50));
        QCOMPARE(panel->mapRectToScene(panel->boundingRect()), QRectF(column + listWidth, 0, width - column - listWidth, 630));
        auto *card = fixture.find(u"bookingCard0"_s);
        QCOMPARE(card->mapToScene({0, 0}).x(), column);
        QCOMPARE(card->width(), listWidth);

        // What a user sees where: the navy column (or none), the selected card's grey, the panel.
        const QImage frame = fixture.grab();
        QCOMPARE(QmlFixture::pixel(frame, {5, 700}), wide ? Theme::navy() : Theme::white());
        QCOMPARE(QmlFixture::pixel(frame, DeskItems::cardBackground(card)), Theme::highlightGrey());
        QCOMPARE(QmlFixture::pixel(frame, {width - 3, 600}), Theme::panelGrey());
    }

    // The menu's right edge, as a column of device pixels, is the same from top to bottom at every
    // window width: no card, divider or ring of the desk beside it reaches into it, and the menu
    // reaches into none of them. Widths of the drawer layout (the drawer open) and of the fixed
    // column, 23 apart, which puts the column's sixth and the list's three eighths at every
    // fraction of a device pixel in turn, and the common widths of screens and windows.
    void menuEdgeAtEveryWidth()
    {
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({1000, 720}));
        QQuickWindow *window = fixture.window();
        fixture.click(fixture.find(u"menuButton"_s));
        // The drawer goes with the narrow layout, at 1100.
        QPointer<QObject> drawer = fixture.findObjectInWindow(u"sideDrawer"_s);
        QVERIFY(drawer);
        QTRY_COMPARE(drawer->property("position").toReal(), 1.0);
        QStringList faults;
        int swept = 0;
        QList<int> widths{1099, 1100, 1280, 1366, 1440, 1536, 1600, 1680, 1920};
        for (int width = 1000; width <= 1920; width += 23)
            widths.append(width);
        std::sort(widths.begin(), widths.end());
        for (int width : std::as_const(widths)) {
            const bool wide = width >= 1100;
            if (width == 1100) {
                // Closed before the layout goes on without it, as a user would see it.
                QMetaObject::invokeMethod(drawer, "close");
                QTRY_VERIFY(!drawer->property("visible").toBool());
            }
            window->resize(width, 720);
            fixture.settle();
            const QImage frame = fixture.grab().convertToFormat(QImage::Format_RGB32);
            ++swept;
            // The rows where the menu's own navy shows at its left: between its entries' tiles,
            // below its header.
            const qreal edge = (wide ? fixture.find(u"sideColumn"_s)->width() : drawer->property("width").toReal()) * m_ratio;
            const QRgb navy = Theme::navy().rgb();
            QList<int> rows;
            for (int y = 0; y < frame.height(); ++y) {
                if (frame.pixel(1, y) == navy)
                    rows.append(y);
            }
            if (rows.size() < frame.height() / 4) {
                faults << u"%1: the menu shows in %2 rows"_s.arg(width).arg(rows.size());
                continue;
            }
            // Each column about the edge is navy in every one of those rows, or in none.
            for (int x = int(std::floor(edge)) - 3; x <= int(std::ceil(edge)) + 3; ++x) {
                int navyRows = 0;
                QRgb other = navy;
                for (int y : std::as_const(rows)) {
                    const QRgb seen = frame.pixel(x, y);
                    navyRows += seen == navy;
                    if (seen != navy)
                        other = seen;
                }
                if (navyRows != 0 && navyRows != rows.size())
                    faults << u"%1: column %2 is navy in %3 of %4 rows, else %5"_s.arg(width).arg(x).arg(navyRows)
                                  .arg(rows.size()).arg(QColor(other).name());
            }
        }
        qInfo("ratio %g: %d widths swept, %lld faults", m_ratio, swept, qlonglong(faults.size()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(u"\n"_s)));
    }

    void passingStatesLeaveNothing_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QString>("state");
        for (const QString &state : {u"hover"_s, u"focus"_s, u"selection"_s, u"press"_s})
            QTest::addRow("%s at 1280", qPrintable(state)) << 1280.0 << state;
        // Where the column, the list and the cards fall on other fractions of a pixel.
        for (const QString &state : {u"focus"_s, u"selection"_s})
            QTest::addRow("%s at 1111", qPrintable(state)) << 1111.0 << state;
    }

    // Hover, press, keyboard focus and selection change what they touch while they last, and
    // once they have gone every device pixel is as it was, the neighbours' included.
    void passingStatesLeaveNothing()
    {
        QFETCH(qreal, width);
        QFETCH(QString, state);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen({width, 720}));
        QQuickWindow *window = fixture.window();
        auto *panel = fixture.find(u"detailPanel"_s);
        const QPointF away = panel->mapToScene({10, panel->height() / 2});
        fixture.hover(away);
        auto *card = fixture.find(u"bookingCard2"_s);
        auto *first = fixture.find(u"bookingCard0"_s);
        auto *confirm = fixture.find(u"confirmButton"_s);
        const QImage before = fixture.grab();
        const auto differs = [&] { return fixture.grab() != before; };
        if (state == u"hover") {
            fixture.hover(DeskItems::scenePoint(card));
            QTRY_VERIFY(differs());
            fixture.hover(away);
        } else if (state == u"focus") {
            card->forceActiveFocus(Qt::TabFocusReason);
            QTRY_VERIFY(differs());
            first->forceActiveFocus(Qt::OtherFocusReason);
        } else if (state == u"selection") {
            fixture.click(card);
            QTRY_VERIFY(differs());
            fixture.click(first);
            fixture.hover(away);
        } else {
            DeskItems::press(window, confirm);
            QTRY_VERIFY(differs());
            DeskItems::release(window, confirm);
            fixture.hover(away);
        }
        const bool restored = QTest::qWaitFor([&] { return !differs(); }, 10'000);
        QString changes;
        // Whether every changed pixel lies within a card thumbnail, give or take a device pixel.
        bool onlyThumbnailEdges = false;
        if (!restored) {
            const QImage after = fixture.grab();
            QList<QQuickItem *> thumbnails;
            const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
                if (item->objectName() == u"thumbnail" && item->isVisible())
                    thumbnails << item;
                for (QQuickItem *child : item->childItems())
                    collect(child);
            };
            collect(window->contentItem());
            QList<QRect> edges;
            for (QQuickItem *item : std::as_const(thumbnails)) {
                const QRectF r = item->mapRectToScene(item->boundingRect());
                const QRect device(QPoint(qFloor(r.left() * m_ratio) - 1, qFloor(r.top() * m_ratio) - 1),
                                   QPoint(qCeil(r.right() * m_ratio) + 1, qCeil(r.bottom() * m_ratio) + 1));
                edges << device;
            }
            int changed = 0;
            int elsewhere = 0;
            QPoint where;
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (after.pixel(x, y) != before.pixel(x, y)) {
                        if (changed++ == 0)
                            where = {x, y};
                        if (std::none_of(edges.cbegin(), edges.cend(), [&](const QRect &e) { return e.contains(x, y); }))
                            ++elsewhere;
                    }
            onlyThumbnailEdges = elsewhere == 0;
            changes = u"%1 device pixels changed (%6 beyond the thumbnails), the first at %2,%3: %4, was %5"_s
                          .arg(changed).arg(where.x()).arg(where.y())
                          .arg(after.pixelColor(where).name(), before.pixelColor(where).name()).arg(elsewhere);
        }
        // Not yet right on Qt 6.4 where a card's thumbnail falls between device pixels: after a
        // card's focus tint or selection has gone, the software renderer may draw the thumbnail
        // again one device pixel off. Only that is expected to fail; any other change fails.
        if (!restored && onlyThumbnailEdges && m_ratio != 1)
            QEXPECT_FAIL("", "a card thumbnail drawn again one device pixel off", Continue);
        QVERIFY2(restored, qPrintable(changes));
    }

    // The menu's drawings are asked for at the device's resolution and drawn crisp there.
    void iconsAtTheDeviceResolution()
    {
        QmlFixture fixture;
        RecordingProvider *provider = installRecordingProvider(fixture);
        QVERIFY(fixture.showMainScreen({1200, 720}));
        const QList<QQuickItem *> icons = menuIcons(fixture);
        QCOMPARE(icons.size(), 7);
        const int deviceHeight = qRound(16 * m_ratio);
        QVERIFY(!provider->sizes().isEmpty());
        for (const QSize &size : provider->sizes())
            QCOMPARE(size.height(), deviceHeight);
        for (QQuickItem *icon : icons) {
            QCOMPARE(icon->height(), 16.0); // the logical size stays
            QCOMPARE(icon->width(), 16.0);
        }
        const QImage frame = fixture.grab();
        const int sharp = sharpEdgePixels(fixture, frame);
        QVERIFY2(sharp >= 20, qPrintable(u"%1 sharp edge pixels"_s.arg(sharp)));
        if (m_ratio == 2) {
            for (QQuickItem *icon : icons)
                QVERIFY2(sharpEdgePixels(frame, icon->mapRectToScene(icon->boundingRect())) > 0,
                         qPrintable(icon->parentItem()->parentItem()->property("title").toString()));
        }
    }

    // Every picture is resampled once, from its stored size to the device pixels it covers: what
    // the window shows of it is as close to Pillow's one-pass Lanczos resize of the stored picture
    // at that size (see support/resampling.h) as a picture drawn pixel for pixel is. One scaled
    // again on the way to the screen, by a fraction of a pixel or across a sub-pixel offset, or
    // dithered into a palette, is blurred or speckled well below that (tst_pictures shows one).
    void picturesResampledOnce_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<qreal>("scrolled"); // how far the detail panel is scrolled, as a flick may leave it
        for (const QSizeF window : {QSizeF(1280, 720), QSizeF(1920, 1080)}) {
            const QString at = u" at %1 x %2"_s.arg(window.width()).arg(window.height());
            QTest::addRow("%s", qPrintable(u"thumbnails"_s + at)) << window << u"thumbnail"_s << 0.0;
            QTest::addRow("%s", qPrintable(u"apartment picture"_s + at)) << window << u"apartmentPicture"_s << 0.0;
            QTest::addRow("%s", qPrintable(u"logo"_s + at)) << window << u"logo"_s << 0.0;
        }
        QTest::addRow("apartment picture in the scrolled panel") << QSizeF(1280, 720) << u"apartmentPicture"_s << 37.3;
    }

    void picturesResampledOnce()
    {
        QFETCH(QSizeF, window);
        QFETCH(QString, picture);
        QFETCH(qreal, scrolled);
        QmlFixture fixture;
        QVERIFY(fixture.showMainScreen(window));
        if (scrolled > 0) {
            fixture.find(u"detailScroller"_s)->setProperty("contentY", scrolled);
            fixture.settle();
        }
        QList<QQuickItem *> pictures;
        for (QObject *object : fixture.findAllInWindow(picture))
            pictures.append(qobject_cast<QQuickItem *>(object));
        QVERIFY(!pictures.isEmpty());
        const QImage frame = fixture.grab();
        // What shows through the transparent parts of a picture: the frame without it.
        for (QQuickItem *image : std::as_const(pictures))
            image->setVisible(false);
        const QImage behind = fixture.grab();

        for (QQuickItem *image : std::as_const(pictures)) {
            QCOMPARE(image->property("status").toInt(), 1); // Image.Ready
            const QString source = image->property("source").toUrl().path();
            // Where the picture is painted, centred in its item, in device pixels.
            const QSizeF painted(image->property("paintedWidth").toReal(), image->property("paintedHeight").toReal());
            const QRectF logical = image->mapRectToScene(
                QRectF(QPointF((image->width() - painted.width()) / 2, (image->height() - painted.height()) / 2), painted));
            const QRectF device(logical.topLeft() * m_ratio, logical.size() * m_ratio);
            const QRect drawn(QPoint(qRound(device.left()), qRound(device.top())),
                              QPoint(qRound(device.right()) - 1, qRound(device.bottom()) - 1));
            QVERIFY2(QRectF(drawn) == device,
                     qPrintable(u"%1 is drawn across device pixels %2, %3, %4 x %5"_s.arg(source)
                                    .arg(device.x()).arg(device.y()).arg(device.width()).arg(device.height())));

            // What is seen of it: a picture that overfills a clipping box is cut at the box's
            // edges, which cover the device pixels whose centres they hold.
            QRect seen = drawn;
            if (QQuickItem *box = image->parentItem(); box->clip()) {
                const QRectF edges = box->mapRectToScene(box->boundingRect());
                seen &= QRect(QPoint(qRound(edges.left() * m_ratio), qRound(edges.top() * m_ratio)),
                              QPoint(qRound(edges.right() * m_ratio) - 1, qRound(edges.bottom() * m_ratio) - 1));
            }

            // The apartment's terms begin at the device pixel where its picture ends, with no
            // column of the box's grey between them.
            if (picture == u"apartmentPicture") {
                auto *title = fixture.find(u"apartmentTitle"_s);
                const int edge = qRound(title->mapToScene({0, 0}).x() * m_ratio);
                QCOMPARE(edge, seen.right() + 1);
                for (int y = seen.top(); y <= seen.bottom(); ++y)
                    QVERIFY2(frame.pixelColor(edge - 1, y) != Theme::highlightGrey(), qPrintable(u"at %1"_s.arg(y)));
            }

            const QImage stored = QImageReader(u":"_s + source, "png").read();
            QVERIFY(!stored.isNull());
            const Resampling::Difference difference = Resampling::fromOnePass(frame, behind, stored, drawn, seen);
            qInfo("%s at %d x %d: %.1f dB", qPrintable(source), drawn.width(), drawn.height(), difference.psnr);
            QVERIFY2(difference.psnr >= Resampling::onePassPsnr,
                     qPrintable(u"%1 drawn at %2 x %3: %4 dB, mean error %5"_s.arg(source).arg(drawn.width())
                                    .arg(drawn.height()).arg(difference.psnr, 0, 'f', 1).arg(difference.meanError, 0, 'f', 1)));
        }
    }

    // The control: the same icons drawn at their logical size and scaled up by the scene show
    // no sharp edge at a ratio above 1.
    void scaledUpIconsAreBlurred()
    {
        if (m_ratio == 1)
            QSKIP("nothing is scaled at ratio 1");
        QmlFixture fixture;
        installRecordingProvider(fixture, true);
        QVERIFY(fixture.showMainScreen({1200, 720}));
        QCOMPARE(menuIcons(fixture).size(), 7);
        QCOMPARE(sharpEdgePixels(fixture, fixture.grab()), 0);
    }
};

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
