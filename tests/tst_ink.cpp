// SPDX-License-Identifier: MIT
#include "expectedmessages.h"
#include "qmlfixture.h"
#include "steppedanimationclock.h"

#include <QCursor>
#include <QLineF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTest>

#include <QHash>

#include <algorithm>
#include <limits>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The pixels where two frames of the same window differ (by at least `steps` in a channel), as
// logical points at their centres.
class Changes
{
public:
    Changes(const QImage &from, const QImage &to, int steps = 1)
        : m_width(from.width())
        , m_ratio(from.devicePixelRatio())
        , m_changed(size_t(from.width()) * from.height(), false)
    {
        const QImage a = from.convertToFormat(QImage::Format_RGB32);
        const QImage b = to.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < a.height(); ++y) {
            const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                const QRgb a = lineA[x], b = lineB[x];
                if (std::abs(qRed(a) - qRed(b)) < steps && std::abs(qGreen(a) - qGreen(b)) < steps
                    && std::abs(qBlue(a) - qBlue(b)) < steps)
                    continue;
                m_changed[size_t(y) * m_width + x] = true;
                m_points.append(QPointF(x + 0.5, y + 0.5) / m_ratio);
            }
        }
    }

    const QList<QPointF> &points() const { return m_points; }
    bool at(QPointF point) const
    {
        // The device pixel that contains the point.
        const QPointF device = point * m_ratio;
        return m_changed[size_t(std::floor(device.y())) * m_width + size_t(std::floor(device.x()))];
    }
    // The first changed point that fails `test`, described; empty when every one passes.
    QString firstNot(const std::function<bool(QPointF)> &test) const
    {
        for (const QPointF &point : m_points)
            if (!test(point))
                return u"%1,%2"_s.arg(point.x()).arg(point.y());
        return {};
    }

private:
    int m_width;
    qreal m_ratio;
    std::vector<bool> m_changed;
    QList<QPointF> m_points;
};

// A focus ring, found as the pixels that change when a control takes the keyboard's focus, and
// measured as a user sees it: the colours on its outer and inner side, half way along each side
// of the control, and how near it comes to the text and icons around it.
struct Ring
{
    struct Side
    {
        QString where;
        QColor before, ring, after; // outside, the ring, inside
        qreal outerContrast() const { return before.isValid() ? Pixels::contrast(before, ring) : 21; }
        qreal innerContrast() const { return Pixels::contrast(ring, after); }
    };
    QList<Side> sides;
    QString outside; // a changed pixel beyond the control's box, if any
    qreal gap = 0;   // logical pixels between the ring and the nearest text or icon pixel
    QString nearest; // where that is

    QString describe() const
    {
        QStringList parts;
        for (const Side &side : sides)
            parts << u"%1 %2 | %3 | %4 (%5:1, %6:1)"_s.arg(side.where, side.before.isValid() ? side.before.name() : u"edge"_s,
                                                          side.ring.name(), side.after.name())
                         .arg(side.outerContrast(), 0, 'f', 2)
                         .arg(side.innerContrast(), 0, 'f', 2);
        return u"%1; gap %2 px (%3)"_s.arg(parts.join(u"; "_s)).arg(gap).arg(nearest);
    }

    // `glyphBoxes`: the scene boxes of the texts and icons that may lie near.
    static Ring measure(const QImage &beforeFrame, const QImage &afterFrame, const QRectF &box, const QList<QRectF> &glyphBoxes)
    {
        const QImage before = beforeFrame.convertToFormat(QImage::Format_RGB32);
        const QImage after = afterFrame.convertToFormat(QImage::Format_RGB32);
        const qreal ratio = before.devicePixelRatio();
        const QRectF device(box.topLeft() * ratio, box.size() * ratio);
        const QRect around = device.adjusted(-6 * ratio, -6 * ratio, 6 * ratio, 6 * ratio).toAlignedRect() & before.rect();
        // The ring's pixels change strongly; a focus tint beneath it, and the edges of glyphs drawn
        // over that tint, change only a little.
        const auto changed = [&](int x, int y) { return Pixels::contrast(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))) >= 1.5; };
        Ring ring;
        QList<QPoint> ringPixels;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                if (!changed(x, y))
                    continue;
                ringPixels.append({x, y});
                if (ring.outside.isEmpty() && !device.contains(QPointF(x + 0.5, y + 0.5)))
                    ring.outside = u"%1,%2"_s.arg((x + 0.5) / ratio).arg((y + 0.5) / ratio);
            }
        }
        // From outside the box inward, half way along each side: the run of changed pixels.
        const QPoint centre = device.center().toPoint();
        const struct { const char *where; QPoint from; QPoint step; } scans[] = {
            {"left", {around.left(), centre.y()}, {1, 0}},
            {"right", {around.right(), centre.y()}, {-1, 0}},
            {"top", {centre.x(), around.top()}, {0, 1}},
            {"bottom", {centre.x(), around.bottom()}, {0, -1}},
        };
        for (const auto &scan : scans) {
            QPoint at = scan.from;
            const auto inside = [&](QPoint p) { return around.contains(p); };
            while (inside(at) && !changed(at.x(), at.y()))
                at += scan.step;
            if (!inside(at))
                continue;
            Side side;
            side.where = QString::fromLatin1(scan.where);
            // At the window's edge nothing lies outside the ring.
            if (at != scan.from)
                side.before = QColor(after.pixel(at - scan.step));
            else if (before.rect().contains(at - scan.step))
                continue;
            // The ring's own colour, past a pixel its edge may share with the outside.
            const QPoint core = inside(at + scan.step) && changed((at + scan.step).x(), (at + scan.step).y()) ? at + scan.step : at;
            side.ring = QColor(after.pixel(core));
            // Inward to the first pixel of another colour than the ring's: what lies inside it.
            at = core;
            while (inside(at) && Pixels::contrast(QColor(after.pixel(at)), side.ring) < 1.5)
                at += scan.step;
            if (!inside(at))
                continue;
            side.after = QColor(after.pixel(at));
            ring.sides.append(side);
        }
        // Text and icon pixels: those of a text's or icon's box that stand out from the box's most
        // common colour, before the ring shows.
        QList<QPoint> glyphPixels;
        for (const QRectF &logical : glyphBoxes) {
            const QRect glyphs = QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect() & before.rect();
            if (!glyphs.intersects(around.adjusted(-4 * ratio, -4 * ratio, 4 * ratio, 4 * ratio)))
                continue;
            QHash<QRgb, int> counts;
            for (int y = glyphs.top(); y <= glyphs.bottom(); ++y)
                for (int x = glyphs.left(); x <= glyphs.right(); ++x)
                    ++counts[before.pixel(x, y)];
            QRgb ground = 0;
            int most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (it.value() > most)
                    most = it.value(), ground = it.key();
            }
            for (int y = glyphs.top(); y <= glyphs.bottom(); ++y) {
                for (int x = glyphs.left(); x <= glyphs.right(); ++x) {
                    const QRgb seen = before.pixel(x, y);
                    if (std::abs(qRed(seen) - qRed(ground)) + std::abs(qGreen(seen) - qGreen(ground))
                            + std::abs(qBlue(seen) - qBlue(ground)) > 48) {
                        glyphPixels.append({x, y});
                    }
                }
            }
        }
        int nearest = std::numeric_limits<int>::max();
        for (const QPoint &r : std::as_const(ringPixels)) {
            for (const QPoint &g : std::as_const(glyphPixels)) {
                const int gap = std::max(std::abs(r.x() - g.x()), std::abs(r.y() - g.y())) - 1;
                if (gap < nearest) {
                    nearest = gap;
                    ring.nearest = u"%1,%2 to %3,%4"_s.arg(r.x() / ratio).arg(r.y() / ratio).arg(g.x() / ratio).arg(g.y() / ratio);
                }
            }
        }
        ring.gap = nearest / ratio;
        return ring;
    }
};

} // namespace

// What the desk's controls show of the pointer and the keyboard, in whichever renderer the test
// runs under. A wave grows from where a control is pressed (from the middle of a round ink),
// covers the control and nothing beyond its rounded corners, and fades once the press ends,
// leaving the control as it was; a click too quick for the held wave still shows one. The
// keyboard's focus shows on every control, whatever its colours.
class TestInk : public QObject
{
    Q_OBJECT

    std::unique_ptr<SteppedAnimationClock> m_clock;

    // The desk as it starts, its page transition to the main screen stepped through on the test's
    // clock.
    bool showMainScreen(QmlFixture &fixture)
    {
        QQuickWindow *window = fixture.startApp({1280, 720});
        if (!window || !QTest::qWaitFor([&] {
                m_clock->step();
                return DeskItems::mainRouteAtRest(window);
            }, 30'000))
            return false;
        fixture.settle();
        return true;
    }

    // Whether a pixel's centre lies within a box whose corners are rounded by `radius`, or less
    // than half a pixel outside it, where an anti-aliased edge still touches the pixel.
    static bool withinRounded(const QRectF &box, qreal radius, QPointF point)
    {
        if (!box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(point))
            return false;
        const QRectF inner = box.adjusted(radius, radius, -radius, -radius);
        const QPointF nearest(std::clamp(point.x(), inner.left(), inner.right()), std::clamp(point.y(), inner.top(), inner.bottom()));
        return QLineF(nearest, point).length() <= radius + 0.5;
    }

    // The boxes of every visible text and picture in the window, popups included.
    static QList<QRectF> textAndIcons(QQuickItem *root)
    {
        QList<QRectF> boxes;
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item->isVisible() || item->opacity() == 0)
                continue;
            if ((item->inherits("QQuickText") || item->inherits("QQuickImage")) && item->width() > 0) {
                boxes.append(item->mapRectToScene(item->boundingRect()));
            }
            pending.append(item->childItems());
        }
        return boxes;
    }

    // Where the pointer rests, hovering nothing: the detail panel's margin.
    static QPointF restingPoint(QmlFixture &fixture)
    {
        QQuickItem *panel = fixture.find(u"detailPanel"_s);
        return panel->mapToScene({10, panel->height() / 2});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The offscreen platform has no pointing device, so controls would not take hover on it.
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
        TestSupport::initApplication();
        // On an X server the real pointer rests off the window, so only the test's pointer hovers.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen, screen->geometry().bottomRight());
        // The clock is there before the first window: an OpenGL render loop, made with that
        // window, finds it in place and leaves its own animation driver unused, saying so.
        ExpectedMessages console({{QString(), QRegularExpression(u"^QUnifiedTimer: animation driver already installed"_s),
                                   QtWarningMsg}});
        m_clock = std::make_unique<SteppedAnimationClock>();
        QQuickWindow first;
    }
    void cleanupTestCase() { m_clock.reset(); }
    void init() { TestSupport::failOnAnyWarning(); }

    // The window draws with the renderer its environment asks for, so a run covers that one.
    void drawnByTheRendererAskedFor()
    {
        QmlFixture fixture;
        QVERIFY(showMainScreen(fixture));
        const auto api = fixture.window()->rendererInterface()->graphicsApi();
        if (qEnvironmentVariable("QT_QUICK_BACKEND") == u"software")
            QCOMPARE(api, QSGRendererInterface::Software);
        else if (qEnvironmentVariable("QSG_RHI_BACKEND") == u"opengl")
            QCOMPARE(api, QSGRendererInterface::OpenGL);
        else
            QSKIP("no renderer asked for");
    }

    void colour_data()
    {
        // A control, the properties it is given, and the ink's own.
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QByteArray>("ink");
        QTest::addRow("control in the desk's theme") << QByteArray() << QByteArray();
        QTest::addRow("control in a theme of its own") << "Material.theme: Material.Light"_ba << QByteArray();
        QTest::addRow("colour given") << QByteArray() << "color: 'red'"_ba;
    }

    // The ink takes the Material ripple colour of its control, unless it is given one.
    void colour()
    {
        QFETCH(QByteArray, control);
        QFETCH(QByteArray, ink);
        QmlFixture fixture;
        QQuickItem *root = fixture.showSnippet("Item {\n"
                                               "  property color surrounding: Material.rippleColor\n"
                                               "  property color controls: button.Material.rippleColor\n"
                                               "  AbstractButton {\n"
                                               "    id: button; width: 100; height: 40; " + control + "\n"
                                               "    background: Item { InkRipple { objectName: 'ink'; control: button; " + ink + " } }\n"
                                               "  }\n"
                                               "}\n",
                                               {}, {200, 100});
        QVERIFY(root);
        const QColor controls = root->property("controls").value<QColor>();
        if (!control.isEmpty())
            QVERIFY(controls != root->property("surrounding").value<QColor>());
        const QColor expected = ink.isEmpty() ? controls : QColor(Qt::red);
        QCOMPARE(fixture.find(u"ink"_s)->property("color").value<QColor>(), expected);
    }

    void pressWave_data()
    {
        QTest::addColumn<QString>("control");
        // Where it is pressed, as a share of its width and height.
        QTest::addColumn<QPointF>("at");
        // A round ink is the 40 px circle in the middle of an icon button.
        QTest::addColumn<bool>("round");
        // The rounding of the control's corners, which the ink keeps to.
        QTest::addColumn<qreal>("corners");
        QTest::addRow("booking card") << u"bookingCard2"_s << QPointF(0.2, 0.5) << false << 0.0;
        QTest::addRow("icon button, round ink") << u"printButton"_s << QPointF(0.3, 0.35) << true << 0.0;
        QTest::addRow("text button, rounded, on the blue bar") << u"confirmButton"_s << QPointF(0.8, 0.5) << false << 4.0;
        QTest::addRow("text button, pressed by its corner") << u"rejectButton"_s << QPointF(0.06, 0.12) << false << 4.0;
        QTest::addRow("send reply") << u"sendButton"_s << QPointF(0.2, 0.6) << false << 0.0;
    }

    void pressWave()
    {
        QFETCH(QString, control);
        QFETCH(QPointF, at);
        QFETCH(bool, round);
        QFETCH(qreal, corners);
        QmlFixture fixture;
        QVERIFY(showMainScreen(fixture));
        QQuickItem *item = fixture.find(control);
        QVERIFY(item);
        QWindow *window = fixture.window();
        SteppedAnimationClock &clock = *m_clock;

        const QRectF box = item->mapRectToScene(item->boundingRect());
        const QPointF pressed = item->mapToScene({item->width() * at.x(), item->height() * at.y()});
        const QPointF middle = box.center();
        // The ink: the control's box, or the circle in its middle.
        const qreal inkDiameter = round ? 40 : QLineF(box.topLeft(), box.bottomRight()).length();
        const QPointF origin = round ? middle : pressed;
        const auto withinInk = [&](QPointF point) {
            return round ? QLineF(middle, point).length() <= 20 + 1 : withinRounded(box, corners, point);
        };
        // Where the wave ends as sharp as the tint: away from the rim of a round ink and from the
        // far corners of a box, which its circle only just reaches.
        const auto coveredInFull = [&](QPointF point) {
            if (round)
                return QLineF(middle, point).length() <= 20 - 1;
            const qreal corner = 3;
            const bool nearLeft = point.x() < box.left() + corner, nearRight = point.x() > box.right() - corner;
            const bool nearTop = point.y() < box.top() + corner, nearBottom = point.y() > box.bottom() - corner;
            return !((nearLeft || nearRight) && (nearTop || nearBottom));
        };

        const QPointF away = restingPoint(fixture);
        fixture.hover(away);
        clock.step(500);
        const QImage rest = fixture.grab();
        fixture.hover(pressed);
        clock.step(500);
        const QImage hovered = fixture.grab();
        // The hover tint: where the ink shows clearly between the control's content (at the edges
        // of glyphs it shows only a step or two, which a second layer need not change).
        const Changes tint(rest, hovered, 4);
        QVERIFY2(tint.points().size() > 100, qPrintable(u"the hover tint changed %1 pixels"_s.arg(tint.points().size())));

        QTest::mousePress(window, Qt::LeftButton, {}, pressed.toPoint());
        auto release = qScopeGuard([&] { QTest::mouseRelease(window, Qt::LeftButton, {}, away.toPoint()); });
        fixture.settle();
        // Early on the wave is small, around where it started.
        clock.step(80);
        clock.step(50);
        const Changes early(hovered, fixture.grab());
        QVERIFY2(early.points().size() > 20, qPrintable(u"the wave's start changed %1 pixels"_s.arg(early.points().size())));
        const QString farFromOrigin = early.firstNot([&](QPointF point) {
            return QLineF(origin, point).length() <= 0.4 * inkDiameter;
        });
        QVERIFY2(farFromOrigin.isEmpty(), qPrintable(u"the wave's start reached %1"_s.arg(farFromOrigin)));
        QPointF centroid;
        for (const QPointF &point : early.points())
            centroid += point / early.points().size();
        const QPointF elsewhere = round ? pressed : middle;
        QVERIFY2(QLineF(centroid, origin).length() < QLineF(centroid, elsewhere).length(),
                 qPrintable(u"the wave started around %1,%2"_s.arg(centroid.x()).arg(centroid.y())));

        // Grown, it covers everything the hover tint covers, and nothing beyond the ink.
        clock.step(1000);
        const Changes grown(hovered, fixture.grab());
        const QString beyond = grown.firstNot(withinInk);
        QVERIFY2(beyond.isEmpty(), qPrintable(u"the wave reached %1, beyond the ink"_s.arg(beyond)));
        const QString uncovered = tint.firstNot([&](QPointF point) { return !coveredInFull(point) || grown.at(point); });
        QVERIFY2(uncovered.isEmpty(), qPrintable(u"the grown wave leaves %1 as the hover tint showed it"_s.arg(uncovered)));

        // Dragged off the control, the press ends without a click: the wave fades and the control
        // looks as it did before it was hovered.
        QTest::mouseMove(window, away.toPoint());
        release.dismiss();
        QTest::mouseRelease(window, Qt::LeftButton, {}, away.toPoint());
        fixture.settle();
        // A tenth of a second on, the wave is fading: with what is left of the hover tint, the ink
        // still stands further from the control's own colour than the tint alone did.
        clock.step(100);
        const QImage fading = fixture.grab();
        const auto depth = [&](const QImage &frame, QPointF point) {
            const QRgb seen = QmlFixture::pixel(frame, point).rgb(), own = QmlFixture::pixel(rest, point).rgb();
            return std::abs(qRed(seen) - qRed(own)) + std::abs(qGreen(seen) - qGreen(own)) + std::abs(qBlue(seen) - qBlue(own));
        };
        int deeper = 0;
        for (const QPointF &point : tint.points())
            deeper += depth(fading, point) > depth(hovered, point);
        QVERIFY2(deeper > tint.points().size() * 9 / 10,
                 qPrintable(u"%1 of %2 tinted pixels deeper than the hover tint"_s.arg(deeper).arg(tint.points().size())));
        clock.step(1000);
        const Changes left(rest, fixture.grab());
        QVERIFY2(left.points().isEmpty(), qPrintable(u"%1 pixels differ from before the press, one at %2"_s
                                                         .arg(left.points().size())
                                                         .arg(left.firstNot([](QPointF) { return false; }))));
    }

    void quickPress_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPointF>("at");
        // How long the press is held before it is let go.
        QTest::addColumn<int>("held");
        // Whether the wave is seen to start around the press: a longer press has begun its drift
        // to the middle by the time it is let go, and a round ink starts from its middle.
        QTest::addColumn<bool>("fromThePress");
        QTest::addRow("confirm, a click of 10 ms") << u"confirmButton"_s << QPointF(0.75, 0.5) << 10 << true;
        QTest::addRow("confirm, a click of 50 ms") << u"confirmButton"_s << QPointF(0.75, 0.5) << 50 << true;
        QTest::addRow("confirm, held 200 ms") << u"confirmButton"_s << QPointF(0.75, 0.5) << 200 << false;
        QTest::addRow("reject, a click of 10 ms") << u"rejectButton"_s << QPointF(0.25, 0.5) << 10 << true;
        QTest::addRow("send reply, a click of 10 ms") << u"sendButton"_s << QPointF(0.2, 0.5) << 10 << true;
        QTest::addRow("send reply, a click of 50 ms") << u"sendButton"_s << QPointF(0.2, 0.5) << 50 << true;
        QTest::addRow("send reply, held 200 ms") << u"sendButton"_s << QPointF(0.2, 0.5) << 200 << false;
        QTest::addRow("print, round, a click of 10 ms") << u"printButton"_s << QPointF(0.3, 0.35) << 10 << false;
    }

    // Every press is seen: one let go at once still sends a wave across the control, from where
    // it landed, which then fades and leaves the control as the pointer left it.
    void quickPress()
    {
        QFETCH(QString, control);
        QFETCH(QPointF, at);
        QFETCH(int, held);
        QFETCH(bool, fromThePress);
        QmlFixture fixture;
        QVERIFY(showMainScreen(fixture));
        QQuickItem *item = fixture.find(control);
        QVERIFY(item);
        QWindow *window = fixture.window();
        SteppedAnimationClock &clock = *m_clock;

        const QRectF box = item->mapRectToScene(item->boundingRect());
        const QPointF pressed = item->mapToScene({item->width() * at.x(), item->height() * at.y()});
        fixture.hover(restingPoint(fixture));
        fixture.hover(pressed);
        clock.step(500);
        const QImage hovered = fixture.grab();

        QTest::mousePress(window, Qt::LeftButton, {}, pressed.toPoint());
        fixture.settle();
        clock.step(held);
        QTest::mouseRelease(window, Qt::LeftButton, {}, pressed.toPoint());
        fixture.settle();

        // Frame by frame for the next 400 ms: the most pixels the wave changes at once, and where
        // it shows first.
        qsizetype most = 0;
        QPointF firstCentroid;
        for (int elapsed = 0; elapsed < 400; elapsed += 16) {
            clock.step();
            const Changes wave(hovered, fixture.grab(), 4);
            if (firstCentroid.isNull() && wave.points().size() > 20) {
                for (const QPointF &point : wave.points())
                    firstCentroid += point / wave.points().size();
            }
            most = std::max(most, wave.points().size());
        }
        const qsizetype area = qsizetype(box.width()) * qsizetype(box.height());
        qInfo("held %d ms: the wave changed at most %lld of the control's %lld pixels", held, qlonglong(most), qlonglong(area));
        QVERIFY2(most > area / 4, qPrintable(u"the wave changed at most %1 of %2 pixels"_s.arg(most).arg(area)));
        if (fromThePress) {
            QVERIFY2(QLineF(firstCentroid, pressed).length() < QLineF(firstCentroid, box.center()).length(),
                     qPrintable(u"the wave started around %1,%2"_s.arg(firstCentroid.x()).arg(firstCentroid.y())));
        }

        clock.step(1000);
        const Changes left(hovered, fixture.grab());
        QVERIFY2(left.points().isEmpty(), qPrintable(u"%1 pixels differ from before the press"_s.arg(left.points().size())));
    }

    void quickPressTakenAway_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addRow("confirm") << u"confirmButton"_s;
        QTest::addRow("send reply") << u"sendButton"_s;
    }

    // A press that leaves the control before its wave began, and is let go elsewhere, is no click:
    // no wave shows, and the control only loses its hover tint.
    void quickPressTakenAway()
    {
        QFETCH(QString, control);
        QmlFixture fixture;
        QVERIFY(showMainScreen(fixture));
        QQuickItem *item = fixture.find(control);
        QVERIFY(item);
        QWindow *window = fixture.window();
        const QPointF pressed = item->mapToScene({item->width() / 4, item->height() / 2});
        const QPointF away = restingPoint(fixture);
        fixture.hover(away);
        m_clock->step(500);
        const QImage rest = fixture.grab();
        fixture.hover(pressed);
        m_clock->step(500);
        const QImage hovered = fixture.grab();

        QTest::mousePress(window, Qt::LeftButton, {}, pressed.toPoint());
        fixture.settle();
        m_clock->step(30);
        QTest::mouseMove(window, away.toPoint());
        QTest::mouseRelease(window, Qt::LeftButton, {}, away.toPoint());
        fixture.settle();

        // Frame by frame, no pixel of the control stands further from its own colour than the
        // hover tint left it.
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const auto depth = [&](const QImage &frame, QPointF point) {
            const QRgb seen = QmlFixture::pixel(frame, point).rgb(), own = QmlFixture::pixel(rest, point).rgb();
            return std::abs(qRed(seen) - qRed(own)) + std::abs(qGreen(seen) - qGreen(own)) + std::abs(qBlue(seen) - qBlue(own));
        };
        for (int elapsed = 0; elapsed < 400; elapsed += 16) {
            m_clock->step();
            const QImage frame = fixture.grab();
            int deeper = 0;
            for (qreal y = box.top() + 0.5; y < box.bottom(); ++y)
                for (qreal x = box.left() + 0.5; x < box.right(); ++x)
                    deeper += depth(frame, {x, y}) > depth(hovered, {x, y}) + 2;
            QVERIFY2(deeper == 0, qPrintable(u"%1 pixels deeper than the hover tint %2 ms after the press went"_s.arg(deeper).arg(elapsed)));
        }
    }

    void keyPress_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addRow("confirm, Return") << u"confirmButton"_s << int(Qt::Key_Return);
        QTest::addRow("confirm, Enter") << u"confirmButton"_s << int(Qt::Key_Enter);
        QTest::addRow("confirm, Space") << u"confirmButton"_s << int(Qt::Key_Space);
        QTest::addRow("selected booking card, Return") << u"bookingCard0"_s << int(Qt::Key_Return);
        QTest::addRow("print, round, Enter") << u"printButton"_s << int(Qt::Key_Enter);
        QTest::addRow("send reply, Return") << u"sendButton"_s << int(Qt::Key_Return);
        QTest::addRow("paid, Return") << u"paidButton"_s << int(Qt::Key_Return);
    }

    // A key that clicks the focused control shows the wave a click shows, then leaves the control
    // as it was.
    void keyPress()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QmlFixture fixture;
        QVERIFY(showMainScreen(fixture));
        QQuickItem *item = fixture.find(control);
        QVERIFY(item);
        fixture.hover(restingPoint(fixture));
        item->forceActiveFocus(Qt::TabFocusReason);
        fixture.settle();
        m_clock->step(1000);
        const QImage focused = fixture.grab();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const auto changedInBox = [&](const QImage &frame) {
            const Changes changes(focused, frame, 4);
            return std::count_if(changes.points().cbegin(), changes.points().cend(), [&](QPointF p) { return box.contains(p); });
        };

        QTest::keyClick(fixture.window(), Qt::Key(key));
        fixture.settle();
        qsizetype most = 0;
        for (int elapsed = 0; elapsed < 400; elapsed += 16) {
            m_clock->step();
            most = std::max(most, qsizetype(changedInBox(fixture.grab())));
        }
        const qsizetype area = qsizetype(box.width()) * qsizetype(box.height());
        QVERIFY2(most > area / 4, qPrintable(u"the key changed at most %1 of the control's %2 pixels"_s.arg(most).arg(area)));
        m_clock->step(1000);
        QCOMPARE(changedInBox(fixture.grab()), 0);
    }

    // A click in the reply field gives it the focus with no ring: only the caret shows, where the
    // typing goes.
    void replyFieldClicked()
    {
        QmlFixture fixture;
        QVERIFY(showMainScreen(fixture));
        QQuickItem *field = fixture.find(u"replyField"_s);
        const QPointF away = restingPoint(fixture);
        fixture.hover(away);
        m_clock->step(1000);
        const QImage before = fixture.grab();
        fixture.click(field);
        fixture.hover(away);
        m_clock->step(1000);
        QVERIFY(field->hasActiveFocus());
        const QRectF caret = field->mapRectToScene(field->property("cursorRectangle").toRectF()).adjusted(-2, -2, 2, 2);
        const auto strongChanges = [&](const QImage &frame, bool inCaret) {
            const Changes changes(before, frame);
            return std::count_if(changes.points().cbegin(), changes.points().cend(), [&](QPointF p) {
                return caret.contains(p) == inCaret
                       && Pixels::contrast(QmlFixture::pixel(before, p), QmlFixture::pixel(frame, p)) >= 1.5;
            });
        };
        QCOMPARE(strongChanges(fixture.grab(), false), 0);
        // The caret blinks; within a blink it shows.
        QVERIFY(QTest::qWaitFor([&] { return strongChanges(fixture.grab(), true) > 10; }, 3000));
    }

    void focusAppearance_data()
    {
        // The window's width: the fixed menu column, or the drawer (opened for the menu's entries).
        QTest::addColumn<int>("width");
        QTest::addRow("menu column") << 1280;
        QTest::addRow("drawer") << 1000;
    }

    // The keyboard's focus shows on every control, whatever it is drawn on: the pixels that change
    // when the control takes the focus cover at least its 2 px perimeter, each changing with a
    // contrast of 3:1 or more. The ring lies within the control, stands 3:1 apart from the
    // colours on both of its sides, and leaves 2 px or more to every text and icon near it.
    void focusAppearance()
    {
        QFETCH(int, width);
        // The drawer's width is below the window's minimum, which an X server's window keeps to
        // (Qt 6.8 clamps the size itself): the window asks the desktop for nothing here.
        Desk::Options options = QmlFixture::atOnce();
        options.windowRequests = false;
        QmlFixture fixture(std::move(options));
        QQuickWindow *window = fixture.startApp({width, 720});
        QVERIFY(window);
        QVERIFY(QTest::qWaitFor([&] {
            m_clock->step();
            return DeskItems::mainRouteAtRest(window);
        }, 30'000));
        fixture.settle();
        fixture.hover(restingPoint(fixture));
        const QStringList desk{u"bookingCard0"_s, u"bookingCard2"_s, u"menuButton"_s, u"overflowButton"_s,
                               u"printButton"_s, u"confirmButton"_s, u"rejectButton"_s, u"cardCheckButton"_s,
                               u"paidButton"_s, u"replyField"_s, u"sendButton"_s};
        QList<QQuickItem *> controls;
        for (const QString &name : desk)
            controls.append(fixture.find(name));
        QQuickItem *menu = DeskItems::findItem(window, u"sideMenu"_s);
        // The menu's entries: above the current one, the current one, and below it. In the narrow
        // layout they are measured in the open drawer, after the desk's own controls.
        QList<QQuickItem *> entries = menu ? DeskItems::ofType(menu, u"DrawerListTile"_s) : QList<QQuickItem *>();
        entries = entries.mid(0, 4);

        QStringList faults;
        for (int i = 0; i < controls.size() + 3; ++i) {
            if (i == controls.size()) {
                if (width < 1100) {
                    fixture.click(fixture.find(u"menuButton"_s));
                    QObject *drawer = fixture.findObjectInWindow(u"sideDrawer"_s);
                    QVERIFY(drawer);
                    QVERIFY(QTest::qWaitFor([&] {
                        m_clock->step();
                        return drawer->property("position").toReal() == 1.0;
                    }, 10'000));
                    menu = DeskItems::findItem(window, u"sideMenu"_s);
                    entries = DeskItems::ofType(menu, u"DrawerListTile"_s).mid(0, 4);
                }
                QCOMPARE(entries.size(), 4);
            }
            QQuickItem *item = i < controls.size() ? controls.at(i) : entries.at(i - controls.size());
            QVERIFY(item);
            const bool inMenu = i >= controls.size();
            const QString name = inMenu ? item->property("title").toString() : item->objectName();
            // The focus rests elsewhere, given without the keyboard, so no control shows it.
            (inMenu ? entries.at(3) : fixture.find(item->objectName() == u"bookingCard0" ? u"bookingCard1"_s : u"bookingCard0"_s))
                ->forceActiveFocus(Qt::OtherFocusReason);
            fixture.settle();
            m_clock->step(1000);
            const QImage before = fixture.grab();

            item->forceActiveFocus(Qt::TabFocusReason);
            fixture.settle();
            m_clock->step(1000);
            QVERIFY(item->hasActiveFocus());
            QImage after = fixture.grab();
            // The caret shows where typing goes, and blinks: it is no part of the ring.
            if (const QVariant caret = item->property("cursorRectangle"); caret.isValid()) {
                const QRectF device = item->mapRectToScene(caret.toRectF().adjusted(-2, -2, 2, 2));
                for (int y = int(device.top() * after.devicePixelRatio()); y < device.bottom() * after.devicePixelRatio(); ++y)
                    for (int x = int(device.left() * after.devicePixelRatio()); x < device.right() * after.devicePixelRatio(); ++x)
                        after.setPixel(x, y, before.pixel(x, y));
            }
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const Pixels::Indicator seen = Pixels::indicator(before, after, box);
            // In the open drawer only the menu's own texts and icons are its neighbours.
            const Ring ring = Ring::measure(before, after, box, textAndIcons(width < 1100 && inMenu ? menu : window->contentItem()));
            qInfo("%s at %d: %s", qPrintable(name), width, qPrintable(ring.describe()));
            if (!seen.enough())
                faults << name + u": "_s + seen.describe();
            if (!ring.outside.isEmpty())
                faults << u"%1: the ring reaches beyond the control at %2"_s.arg(name, ring.outside);
            bool apart = ring.sides.size() == 4;
            for (const Ring::Side &side : ring.sides)
                apart = apart && side.outerContrast() >= 3 && side.innerContrast() >= 3;
            if (!apart || ring.gap < 2)
                faults << name + u": "_s + ring.describe();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
    }
};

QTEST_MAIN(TestInk)
#include "tst_ink.moc"
