// SPDX-License-Identifier: MIT
#include "qmlfixture.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Makes a process draw the main screen instead of running the tests, into the folder given after it.
constexpr char drawArgument[] = "--draw-main-screen";

// The states of the main screen that are drawn, each into "<renderer>-<state>.png" with where its
// text lies in "<renderer>-<state>.txt".
const QStringList states{u"rest"_s, u"pressed"_s, u"confirmPressed"_s, u"drawer"_s};

// Every text the window shows, labels, icon glyphs and typed text alike: where its glyphs may
// fall in device pixels, cut to the clips around it and grown by a pixel for anti-aliasing.
void collectTextBoxes(QQuickItem *item, QRectF clip, qreal ratio, QList<QRect> *boxes)
{
    if (!item->isVisible() || qFuzzyIsNull(item->opacity()))
        return;
    if (item->clip())
        clip &= item->mapRectToScene(item->boundingRect());
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
        const QRectF box = item->mapRectToScene(item->boundingRect()).adjusted(-1, -1, 1, 1) & clip;
        if (!box.isEmpty())
            boxes->append(QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect());
    }
    for (QQuickItem *child : item->childItems())
        collectTextBoxes(child, clip, ratio, boxes);
}

// Whether a control's press ink has grown in full: its tint and its held wave at full strength
// and size.
bool inkGrown(QQuickItem *control)
{
    const auto *tint = qobject_cast<QQuickItem *>(QmlFixture::findAll(control, u"inkHighlight"_s).value(0));
    const QObject *wave = QmlFixture::findAll(control, u"inkWave"_s).value(0);
    return tint && wave && tint->opacity() == 1 && wave->property("opacity").toReal() == 1
           && wave->property("diameter").toReal() > 0 && wave->property("grown").toReal() == 1;
}

// Starts the desk as a user does and, once the main screen has taken over from the splash and the
// navigation is at rest, writes out what the window shows: at rest; with a booking card, then
// "Confirm" (a rounded button on the blue bar), held pressed until its ink has grown; and in the
// narrow layout with the side-menu drawer open. Beside each picture, where its text lies; the
// pictures are named by the graphics interface the window drew with.
int drawMainScreen(const QDir &folder)
{
    TestSupport::initApplication();
    // The pointer rests outside the window, hovering nothing.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen, screen->geometry().bottomRight());

    QmlFixture fixture;
    if (!fixture.showMainScreen({1280, 720}))
        return 1;
    QQuickWindow *window = fixture.window();
    if (!QTest::qWaitFor([&] { return !fixture.findObjectInWindow(u"splashPage"_s); }, 60'000)) {
        qWarning() << "the splash page never went";
        return 1;
    }
    fixture.settle();
    const auto api = window->rendererInterface()->graphicsApi();
    const QString name = api == QSGRendererInterface::OpenGL ? u"opengl"_s
                         : api == QSGRendererInterface::Software ? u"software"_s
                                                                 : u"other"_s;
    const auto save = [&](const QString &state) {
        const QImage frame = fixture.grab();
        QList<QRect> boxes;
        collectTextBoxes(window->contentItem(), QRectF(QPointF(0, 0), window->size()), frame.devicePixelRatio(), &boxes);
        QFile layout(folder.filePath(name + u'-' + state + u".txt"_s));
        if (!frame.save(folder.filePath(name + u'-' + state + u".png"_s)) || !layout.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QTextStream out(&layout);
        for (const QRect &box : std::as_const(boxes))
            out << box.x() << ' ' << box.y() << ' ' << box.width() << ' ' << box.height() << '\n';
        return true;
    };
    if (!save(u"rest"_s))
        return 1;

    for (const auto &[control, state] : {std::pair(u"bookingCard2"_s, u"pressed"_s), std::pair(u"confirmButton"_s, u"confirmPressed"_s)}) {
        QQuickItem *item = fixture.findInWindow(control);
        if (!item)
            return 1;
        const QPoint at = item->mapToScene({item->width() / 4, item->height() / 2}).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        if (!QTest::qWaitFor([&] { return inkGrown(item); }, 10'000)) {
            qWarning() << "the pressed" << control << "never grew its ink";
            return 1;
        }
        fixture.settle();
        if (!save(state))
            return 1;
        // Let go away from the control, so that nothing is clicked.
        QTest::mouseMove(window, {640, 700});
        QTest::mouseRelease(window, Qt::LeftButton, {}, {640, 700});
        // Its tint fades for longer than the next control's ink takes to grow.
        if (!QTest::qWaitFor([&] { return DeskItems::inkAtRest(item); }, 10'000)) {
            qWarning() << "the released" << control << "never let its ink go";
            return 1;
        }
        fixture.settle();
    }

    // The narrow layout, its drawer opened with the list's menu button, its scrim and shadow
    // settled.
    // An X server resizes the window in its own time.
    fixture.resize({1000, 720});
    QQuickItem *frame = fixture.findInWindow(u"mainScreen"_s);
    if (!QTest::qWaitFor([&] { return frame->width() == 1000; }, 10'000)) {
        qWarning() << "the window never took the narrow width";
        return 1;
    }
    fixture.settle();
    QQuickItem *menuButton = fixture.findInWindow(u"menuButton"_s);
    if (!menuButton)
        return 1;
    fixture.click(menuButton);
    QObject *drawer = frame->property("drawer").value<QObject *>();
    if (!drawer || !QTest::qWaitFor([&] { return drawer->property("opened").toBool(); }, 10'000)) {
        qWarning() << "the drawer never opened";
        return 1;
    }
    QImage last = fixture.grab();
    if (!QTest::qWaitFor([&] {
            const QImage now = fixture.grab();
            return std::exchange(last, now) == now;
        }, 10'000)) {
        qWarning() << "the open drawer never came to rest";
        return 1;
    }
    return save(u"drawer"_s) ? 0 : 1;
}

// What one renderer drew, in a process of its own.
struct Drawing
{
    QString console; // what the process printed
    QHash<QString, QList<QRect>> textBoxes; // by state
    QHash<QString, QImage> frames; // by state
};

// Whether a pixel lies on an edge of the picture: its neighbourhood spans more than a few steps,
// or at least the `steps` by which the two pictures differ there. Renderers anti-alias and
// resample each their own way along the edges both draw: of glyphs, curves, pictures, and of
// shapes whose sides fall within a pixel. A scrim over the page narrows an edge's span, and the
// difference with it.
bool onEdge(const QImage &frame, int x, int y, int steps)
{
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int v = std::max(0, y - 1); v <= std::min(frame.height() - 1, y + 1); ++v) {
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(v));
        for (int u = std::max(0, x - 1); u <= std::min(frame.width() - 1, x + 1); ++u) {
            const int channels[3] = {qRed(line[u]), qGreen(line[u]), qBlue(line[u])};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
        }
    }
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]}) >= std::min(steps, 4);
}

// The ink of one text box as a reader sees it: how much of it there is (in pixels of full ink),
// where its weight lies, and its colour where it is strongest. A pixel's ink is how far it lies
// from the box's background (its commonest colour), from 0 to 1.
struct TextInk
{
    double amount = 0;
    QPointF centre;
    QColor colour;
};

TextInk inkOf(const QImage &frame, const QRect &box)
{
    const QRect inside = box & frame.rect();
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[frame.pixel(x, y) & RGB_MASK];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const auto ink = [background](QRgb p) {
        return std::max({std::abs(qRed(p) - qRed(background)), std::abs(qGreen(p) - qGreen(background)),
                         std::abs(qBlue(p) - qBlue(background))}) / 255.0;
    };
    TextInk result;
    double strongest = 0;
    double sx = 0, sy = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double w = ink(frame.pixel(x, y));
            result.amount += w;
            sx += w * (x + 0.5);
            sy += w * (y + 0.5);
            strongest = std::max(strongest, w);
        }
    }
    if (result.amount <= 0)
        return result;
    result.centre = {sx / result.amount, sy / result.amount};
    // The colour of the glyphs' cores: the pixels with at least half the strongest ink.
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = frame.pixel(x, y);
            if (ink(p) < strongest / 2)
                continue;
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    }
    result.colour = QColor(qRound(r / n), qRound(g / n), qRound(b / n));
    return result;
}

// How far apart the two renderers' text may be. Each antialiases glyphs its own way, and the
// software renderer starts a run of glyphs on a whole pixel where OpenGL starts it within one:
// the ink of a text may differ by a fifth of a pixel of full ink per pixel of its height, lie up
// to 0.6 pixels apart across (0.53 seen) and a quarter of a pixel down (0.01 seen), and its cores
// differ by 32 steps of a channel (30 seen, in thin light text). A text one pixel lower, or
// in another colour, is well beyond that.
constexpr double inkPerHeight = 0.2;
constexpr double inkAmountShare = 0.15;
constexpr double offsetAcross = 0.6;
constexpr double offsetDown = 0.25;
constexpr int colourSteps = 32;

// The text boxes where `b` differs from `a` beyond those bounds, each described; the largest
// difference of each kind found (ink share, pixels across, pixels down, colour steps) in `largest`.
QStringList textDifferences(const QImage &a, const QImage &b, const QList<QRect> &boxes, double largest[4])
{
    QStringList found;
    for (const QRect &box : boxes) {
        const TextInk one = inkOf(a, box);
        const TextInk other = inkOf(b, box);
        // Less than a pixel's worth of ink in either: an empty field, a space.
        if (one.amount < 1 && other.amount < 1)
            continue;
        const double allowed = std::max(inkAmountShare * std::max(one.amount, other.amount), inkPerHeight * box.height());
        const double amount = std::abs(one.amount - other.amount);
        const QPointF moved = other.centre - one.centre;
        const int steps = one.colour.isValid() && other.colour.isValid()
                              ? std::max({std::abs(one.colour.red() - other.colour.red()),
                                          std::abs(one.colour.green() - other.colour.green()),
                                          std::abs(one.colour.blue() - other.colour.blue())})
                              : 255;
        largest[0] = std::max(largest[0], amount / std::max(one.amount, other.amount));
        largest[1] = std::max(largest[1], std::abs(moved.x()));
        largest[2] = std::max(largest[2], std::abs(moved.y()));
        largest[3] = std::max(largest[3], double(steps));
        if (amount > allowed || std::abs(moved.x()) > offsetAcross || std::abs(moved.y()) > offsetDown || steps > colourSteps) {
            found << u"%1,%2 %3x%4: ink %5 and %6, moved %7 px across and %8 down, cores %9 and %10"_s.arg(box.x())
                         .arg(box.y()).arg(box.width()).arg(box.height()).arg(one.amount, 0, 'f', 1)
                         .arg(other.amount, 0, 'f', 1).arg(moved.x(), 0, 'f', 2).arg(moved.y(), 0, 'f', 2)
                         .arg(one.colour.name(), other.colour.name());
        }
    }
    return found;
}

// The frame with every text box's content moved by one pixel, `dx` across and `dy` down.
QImage textMoved(const QImage &frame, const QList<QRect> &boxes, int dx, int dy)
{
    QImage moved = frame;
    for (const QRect &box : boxes) {
        const QRect inside = box & frame.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QPoint from(x - dx, y - dy);
                if (inside.contains(from))
                    moved.setPixel(x, y, frame.pixel(from));
            }
        }
    }
    return moved;
}

// The frame with every text's ink drawn in red over the same background, as strong as it was.
QImage textRecoloured(const QImage &frame, const QList<QRect> &boxes)
{
    QImage recoloured = frame;
    const QColor red(0xF4, 0x43, 0x36);
    for (const QRect &box : boxes) {
        const QRect inside = box & frame.rect();
        const TextInk ink = inkOf(frame, box);
        if (ink.amount < 1)
            continue;
        // The background is where the ink is weakest, the glyph colour where it is strongest.
        QHash<QRgb, int> counts;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                ++counts[frame.pixel(x, y) & RGB_MASK];
        const QColor background(std::max_element(counts.cbegin(), counts.cend()).key());
        const auto distance = [](const QColor &p, const QColor &q) {
            return std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
        };
        const double full = std::max(1, distance(ink.colour, background));
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const double a = std::min(1.0, distance(frame.pixelColor(x, y), background) / full);
                recoloured.setPixelColor(x, y, QColor::fromRgbF(background.redF() * (1 - a) + red.redF() * a,
                                                                background.greenF() * (1 - a) + red.greenF() * a,
                                                                background.blueF() * (1 - a) + red.blueF() * a));
            }
        }
    }
    return recoloured;
}

} // namespace

// The main screen looks the same whichever renderer draws it: OpenGL where there is a GPU (here
// Mesa's), the software scene graph where there is none. They may place an edge differently
// within a pixel (of a glyph, a curve, a picture, a side that falls within a pixel); no shape,
// fill, picture or ink may be missing, added or moved.
class TestRenderers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QHash<QString, Drawing> m_drawings; // by renderer

    // The main screen drawn by `renderer` in a process of its own: the scene graph's renderer is
    // chosen once per process.
    Drawing draw(const QString &renderer)
    {
        Drawing drawing;
        const QDir folder(m_folder.path());
        folder.mkdir(renderer);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"QT_QUICK_BACKEND"_s);
        environment.remove(u"QSG_RHI_BACKEND"_s);
        if (renderer == u"software")
            environment.insert(u"QT_QUICK_BACKEND"_s, u"software"_s);
        else
            environment.insert(u"QSG_RHI_BACKEND"_s, renderer);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(drawArgument), folder.filePath(renderer)});
        if (!process.waitForFinished(120'000)) {
            process.kill();
            process.waitForFinished();
        }
        drawing.console = QString::fromLocal8Bit(process.readAll());
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            drawing.console += u"(the drawing process failed)"_s;
        // Named by the graphics interface the window reported, so a fallback shows.
        const QDir drawn(folder.filePath(renderer));
        for (const QString &state : states) {
            const QString base = drawn.filePath(renderer + u'-' + state);
            drawing.frames.insert(state, QImage(base + u".png"_s).convertToFormat(QImage::Format_RGB32));
            QFile layout(base + u".txt"_s);
            if (!layout.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QTextStream in(&layout);
            while (!in.atEnd()) {
                const QStringList numbers = in.readLine().split(u' ');
                if (numbers.size() == 4)
                    drawing.textBoxes[state].append(QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()));
            }
        }
        return drawing;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        for (const QString &renderer : {u"opengl"_s, u"software"_s}) {
            const Drawing drawing = draw(renderer);
            QVERIFY2(drawing.console.isEmpty(), qPrintable(u"drawing with %1 printed: %2"_s.arg(renderer, drawing.console)));
            for (const QString &state : states)
                QVERIFY2(drawing.frames.value(state).size() == (state == u"drawer" ? QSize(1000, 720) : QSize(1280, 720)),
                         qPrintable(u"nothing drawn with %1 (%2)"_s.arg(renderer, state)));
            m_drawings.insert(renderer, drawing);
        }
    }
    void init() { TestSupport::failOnAnyWarning(); }

    // The same texts in the same places.
    void sameLayout()
    {
        for (const QString &state : states) {
            const QList<QRect> &boxes = m_drawings[u"opengl"_s].textBoxes.value(state);
            QVERIFY(boxes.size() > 50);
            QCOMPARE(m_drawings[u"software"_s].textBoxes.value(state), boxes);
        }
    }

    // The same texts drawn alike: in each text box, as much ink, in the same place, in the same
    // colour, within what two antialiasing rasterisers give.
    void textAlike_data() { alike_data(); }

    void textAlike()
    {
        QFETCH(QString, state);
        const QList<QRect> &boxes = m_drawings[u"opengl"_s].textBoxes.value(state);
        double largest[4] = {0, 0, 0, 0};
        const QStringList differences = textDifferences(m_drawings[u"opengl"_s].frames.value(state),
                                                        m_drawings[u"software"_s].frames.value(state), boxes, largest);
        qInfo("%lld text boxes; largest differences: ink %.0f %%, %.2f px across, %.2f px down, cores %.0f steps",
              qlonglong(boxes.size()), 100 * largest[0], largest[1], largest[2], largest[3]);
        QVERIFY2(differences.isEmpty(), qPrintable(u"%1 text boxes differ: %2"_s.arg(differences.size()).arg(differences.join(u"; "_s))));
    }

    // The controls: the same comparison tells text moved by one pixel, or drawn in another
    // colour, in four boxes of five or more (Qt 6.8's glyphs moved right are told in 87 %).
    void textAlikeTellsChanges_data()
    {
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<bool>("recoloured");
        QTest::addRow("text one pixel lower") << QPoint(0, 1) << false;
        QTest::addRow("text one pixel higher") << QPoint(0, -1) << false;
        QTest::addRow("text one pixel to the right") << QPoint(1, 0) << false;
        QTest::addRow("text in another colour") << QPoint() << true;
    }

    void textAlikeTellsChanges()
    {
        QFETCH(QPoint, moved);
        QFETCH(bool, recoloured);
        const QImage software = m_drawings[u"software"_s].frames.value(u"rest"_s);
        const QList<QRect> &boxes = m_drawings[u"opengl"_s].textBoxes.value(u"rest"_s);
        const QImage changed = recoloured ? textRecoloured(software, boxes) : textMoved(software, boxes, moved.x(), moved.y());
        int inked = 0;
        for (const QRect &box : boxes)
            inked += inkOf(software, box).amount >= 1;
        double largest[4] = {0, 0, 0, 0};
        const QStringList differences = textDifferences(m_drawings[u"opengl"_s].frames.value(u"rest"_s), changed, boxes, largest);
        qInfo("%lld of %d text boxes with ink told apart; for example: %s", qlonglong(differences.size()), inked,
              qPrintable(differences.value(0)));
        QVERIFY2(differences.size() * 5 >= inked * 4, qPrintable(u"%1 of %2"_s.arg(differences.size()).arg(inked)));
    }

    void alike_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addRow("at rest") << u"rest"_s;
        QTest::addRow("a booking card held pressed") << u"pressed"_s;
        QTest::addRow("confirm held pressed, its ink within its rounded corners") << u"confirmPressed"_s;
        QTest::addRow("the narrow layout's drawer open, with its shadow") << u"drawer"_s;
    }

    void alike()
    {
        QFETCH(QString, state);
        const QImage openGl = m_drawings[u"opengl"_s].frames.value(state);
        const QImage software = m_drawings[u"software"_s].frames.value(state);
        const int width = openGl.width();
        const int height = openGl.height();
        std::vector<bool> text(size_t(width) * height, false);
        for (const QRect &box : m_drawings[u"opengl"_s].textBoxes.value(state)) {
            const QRect inside = box & openGl.rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                std::fill_n(text.begin() + qsizetype(y) * width + inside.left(), inside.width(), true);
        }

        // Differences beyond rounding (two steps in a channel), in text and outside it, and those
        // outside text that do not lie on an edge in both pictures.
        int inText = 0;
        int outsideText = 0;
        int offEdges = 0;
        QStringList examples;
        for (int y = 0; y < height; ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(openGl.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(software.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (std::abs(qRed(a[x]) - qRed(b[x])) <= 2 && std::abs(qGreen(a[x]) - qGreen(b[x])) <= 2
                    && std::abs(qBlue(a[x]) - qBlue(b[x])) <= 2)
                    continue;
                if (text[size_t(y) * width + x]) {
                    ++inText;
                    continue;
                }
                ++outsideText;
                const int steps = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                            std::abs(qBlue(a[x]) - qBlue(b[x]))});
                if (onEdge(openGl, x, y, steps) && onEdge(software, x, y, steps))
                    continue;
                if (++offEdges <= 8)
                    examples << u"%1,%2: %3 with OpenGL, %4 with software"_s.arg(x).arg(y).arg(QColor(a[x]).name(),
                                                                                            QColor(b[x]).name());
            }
        }
        const int pixels = width * height;
        qInfo("%d pixels differ in text boxes (compared by textAlike), %d (%.2f %% of the window) along edges outside text",
              inText, outsideText, 100.0 * outsideText / pixels);
        QVERIFY2(offEdges == 0, qPrintable(u"%1 pixels outside text differ where the two pictures have no edge in common, among them %2"_s
                                               .arg(offEdges).arg(examples.join(u"; "_s))));
        // Edges are thin: what differs outside text is a small part of the window.
        QVERIFY2(outsideText < pixels / 100, qPrintable(u"%1 pixels outside text differ"_s.arg(outsideText)));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], drawArgument) == 0)
        return drawMainScreen(QDir(QString::fromLocal8Bit(argv[2])));
    TestRenderers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_renderers.moc"
