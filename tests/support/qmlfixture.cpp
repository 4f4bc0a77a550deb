// SPDX-License-Identifier: MIT
#include "qmlfixture.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <QKeyEvent>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

// Runs the desk, or a single snippet of QML, for a test and measures what it draws. A fixture owns
// one Desk: showApp() and showMainScreen() start it and use its window, while show() and
// showSnippet() build an item with the same engine in a separate window, which window() then
// prefers. Resizing, clicking, typing and hovering end in settle(), so that a following grab()
// sees their result. The Pixels functions then read such frames, with boxes and points given in
// logical pixels.
Q_IMPORT_QML_PLUGIN(HarrowlanePlugin)

void TestSupport::initApplication()
{
    Desk::configureApplication();
    Desk::registerTypefaces();
}

void TestSupport::failOnAnyWarning()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Alpha takes no part in the comparison.
bool Pixels::near(const QColor &seen, const QColor &expected, int tolerance)
{
    return std::abs(seen.red() - expected.red()) <= tolerance && std::abs(seen.green() - expected.green()) <= tolerance
           && std::abs(seen.blue() - expected.blue()) <= tolerance;
}

QString Pixels::describe(const QColor &seen, const QColor &expected, int tolerance)
{
    return QStringLiteral("%1, expected %2 within %3").arg(seen.name(), expected.name()).arg(tolerance);
}

Pixels::Test Pixels::like(const QColor &expected, int tolerance)
{
    return [expected, tolerance](const QColor &seen) { return near(seen, expected, tolerance); };
}

Pixels::Test Pixels::lighterThan(int lightness)
{
    return [lightness](const QColor &seen) { return seen.lightness() > lightness; };
}

Pixels::Test Pixels::darkerThan(int lightness)
{
    return [lightness](const QColor &seen) { return seen.lightness() < lightness; };
}

int Pixels::count(const QImage &frame, const QRectF &box, const Test &test)
{
    int n = 0;
    // Probes start at the box's own edge and go in steps of one: a box from 10.5 to 13 is read at
    // 10.5, 11.5 and 12.5. The box must lie inside the frame, as pixel() does not clip.
    for (qreal y = box.top(); y < box.bottom(); ++y)
        for (qreal x = box.left(); x < box.right(); ++x)
            n += test(QmlFixture::pixel(frame, {x, y}));
    return n;
}

int Pixels::count(const QImage &frame, const QQuickItem *item, const Test &test)
{
    return count(frame, item->mapRectToScene(item->boundingRect()), test);
}

qreal Pixels::contrast(const QColor &a, const QColor &b)
{
    // Channels are made linear before they are weighted, since sRGB values are not proportional to
    // light.
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](int channel) {
            const qreal c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
    };
    const qreal la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Pixels::Indicator::describe() const
{
    return QStringLiteral("%1 pixels changed at 3:1 or more, against a 2 px perimeter of %2; a perimeter's worth at %3:1 or more")
        .arg(strong)
        .arg(perimeter)
        .arg(weakest, 0, 'f', 2);
}

// Both frames must have the same size and ratio, because one set of device coordinates reads them
// both.
Pixels::Indicator Pixels::indicator(const QImage &before, const QImage &after, const QRectF &box)
{
    const qreal ratio = before.devicePixelRatio();
    const QRectF device(box.topLeft() * ratio, box.size() * ratio);
    const qreal band = 2 * ratio;
    // The margin of 4 logical pixels takes in a ring drawn outside the box; the frame's own edge
    // cuts it off.
    const QRect around = device.adjusted(-4 * ratio, -4 * ratio, 4 * ratio, 4 * ratio).toAlignedRect() & before.rect();
    Indicator result;
    QList<qreal> contrasts;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            const QPointF centre(x + 0.5, y + 0.5);
            // A pixel belongs to the perimeter when its centre is in the box but not in the box
            // shrunk by the band. At ratio 1, a box of 100 by 40 has 4000 - 96 * 36 = 544 of them.
            if (device.contains(centre) && !device.adjusted(band, band, -band, -band).contains(centre))
                ++result.perimeter;
            const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
            if ((a & 0xFFFFFF) == (b & 0xFFFFFF))
                continue;
            const qreal ratioSeen = contrast(QColor(a), QColor(b));
            contrasts.append(ratioSeen);
            result.strong += ratioSeen >= 3;
        }
    }
    std::sort(contrasts.begin(), contrasts.end(), std::greater<>());
    // With the highest contrast first, entry perimeter - 1 is the lowest within a perimeter's
    // worth: entry 543 for 544 pixels. If fewer pixels changed, the last one stands in, and
    // enough() still says no because strong is then below perimeter.
    if (!contrasts.isEmpty())
        result.weakest = contrasts.value(result.perimeter - 1, contrasts.constLast());
    return result;
}

class QmlFixture::UrlRedirector : public QQmlAbstractUrlInterceptor
{
public:
    // A picture's query (how it fills its box) goes along to where it is redirected.
    QUrl intercept(const QUrl &url, DataType) override
    {
        // The look-up leaves the query out so that one entry serves them all; an address without
        // an entry comes back as it was.
        QUrl redirected = redirects.value(url.adjusted(QUrl::RemoveQuery), url);
        if (redirected != url)
            redirected.setQuery(url.query());
        return redirected;
    }
    QHash<QUrl, QUrl> redirects;
};

Desk::Options QmlFixture::handingOverAfter(int milliseconds)
{
    Desk::Options options;
    options.handOverDelay = milliseconds;
    return options;
}

QmlFixture::QmlFixture(Desk::Options options)
    : m_redirector(std::make_unique<UrlRedirector>())
    , m_desk(std::make_unique<Desk>(std::move(options)))
{
}

QmlFixture::~QmlFixture()
{
    // The order matters: the root goes before the window that shows it, and both go before the
    // desk whose engine made the root. The redirector is a member declared before the desk and so
    // outlives it, as the engine keeps only a bare pointer to it.
    delete m_created;
    m_snippetWindow.reset();
    m_desk.reset();
}

void QmlFixture::redirectUrl(const QUrl &from, const QUrl &to)
{
    // The interceptor joins the engine with the first redirect only, so it is never added twice.
    if (m_redirector->redirects.isEmpty())
        engine().addUrlInterceptor(m_redirector.get());
    m_redirector->redirects.insert(from, to);
}

QQuickWindow *QmlFixture::window() const
{
    return m_snippetWindow ? m_snippetWindow.get() : m_desk->window();
}

QQuickWindow *QmlFixture::startApp(QSize size)
{
    QQuickWindow *window = m_desk->start();
    if (!window)
        return nullptr;
    m_root = window->contentItem();
    window->resize(size);
    return window;
}

QQuickWindow *QmlFixture::showApp(QSize size)
{
    QQuickWindow *window = startApp(size);
    if (!window)
        return nullptr;
    // A timeout here only warns and the start goes on; the warning fails the test if
    // failOnAnyWarning() is in force.
    if (!QTest::qWaitForWindowExposed(window))
        qWarning() << "the app's window was not exposed";
    // The navigation is made behind the splash after its first frame.
    if (!QTest::qWaitFor([this] { return findObjectInWindow(QStringLiteral("navigation")); }, 20'000))
        qWarning() << "the app's navigation was never made";
    settle();
    return window;
}

QQuickItem *QmlFixture::showMainScreen(QSizeF size)
{
    // Windows have whole sizes, so a width of 599.5 opens a window of 600, and resize() below
    // gives the content its exact 599.5.
    const QSize windowSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    QQuickWindow *window = showApp(windowSize);
    if (!window)
        return nullptr;
    if (!QTest::qWaitFor([window] { return DeskItems::mainRouteAtRest(window); }, 20'000)) {
        qWarning() << "the main route never came to rest after the hand-over";
        return nullptr;
    }
    if (size != QSizeF(windowSize))
        resize(size);
    settle();
    return find(QStringLiteral("mainScreen"));
}

QQuickItem *QmlFixture::show(const QString &type, const QVariantMap &properties, QSize size)
{
    return showSnippet("import Harrowlane\n" + type.toUtf8() + " {}\n", properties, size);
}

QQuickItem *QmlFixture::showSnippet(const QByteArray &qml, const QVariantMap &properties, QSize size)
{
    const QByteArray source = "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                              "import Harrowlane\n" + qml;
    QQmlComponent component(&engine());
    component.setData(source, QUrl(QStringLiteral("qrc:/tests/fixture.qml")));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }

    m_snippetWindow = std::make_unique<QQuickWindow>();
    m_snippetWindow->setColor(Qt::white);
    m_snippetWindow->resize(size);

    // The root joins the window before its bindings complete, as the app's items do.
    QObject *object = component.beginCreate(engine().rootContext());
    if (!object) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    // Kept before the cast, so that the destructor also deletes a root that turns out not to be an
    // item.
    m_created = object;
    m_root = qobject_cast<QQuickItem *>(object);
    if (!m_root) {
        qWarning() << "the fixture's root is not an item";
        return nullptr;
    }
    // Set between beginCreate() and completeCreate(), the properties are in place when the
    // bindings are first evaluated and Component.onCompleted runs.
    component.setInitialProperties(object, properties);
    m_root->setParentItem(m_snippetWindow->contentItem());
    component.completeCreate();
    // The test's size replaces any the snippet gives itself, and the connections keep the root at
    // the window's size from then on. They end with the root, which is their context object.
    m_root->setSize(size);
    QObject::connect(m_snippetWindow.get(), &QWindow::widthChanged, m_root, [this](int w) { m_root->setWidth(w); });
    QObject::connect(m_snippetWindow.get(), &QWindow::heightChanged, m_root, [this](int h) { m_root->setHeight(h); });
    m_snippetWindow->show();
    if (!QTest::qWaitForWindowExposed(m_snippetWindow.get()))
        qWarning() << "the fixture's window was not exposed";
    settle();
    return m_root;
}

QList<QObject *> QmlFixture::findAllInWindow(const QString &objectName) const
{
    return window() ? DeskItems::findAll(window()->contentItem(), objectName) : QList<QObject *>();
}

QObject *QmlFixture::findObjectInWindow(const QString &objectName) const
{
    const QList<QObject *> found = findAllInWindow(objectName);
    return found.isEmpty() ? nullptr : found.constFirst();
}

void QmlFixture::resize(QSizeF size)
{
    window()->resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    // The window's rounded size has to arrive first, or it would overwrite the exact size set
    // below.
    settle();
    // A fractional size (the breakpoint's neighbourhood) goes to what the window shows: a
    // snippet's root, or the desk's content.
    if (m_created)
        m_root->setSize(size);
    else if (size != window()->size())
        window()->contentItem()->setSize(size);
    settle();
}

QImage QmlFixture::grab()
{
    QImage frame = window()->grabWindow();
    // The software renderer hands back the device-sized frame without its ratio.
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // The ratio is set only when the frame's width shows that it holds device pixels: a window 400
    // wide at ratio 2 must give 800.
    if (frame.devicePixelRatio() != ratio && frame.width() == qRound(window()->width() * ratio))
        frame.setDevicePixelRatio(ratio);
    return frame;
}

QColor QmlFixture::pixel(const QImage &frame, QPointF logicalPoint)
{
    // The device pixel that contains the logical point.
    const QPointF device = logicalPoint * frame.devicePixelRatio();
    // Rounding down keeps to the pixel that covers the point: 10.5 at ratio 1.5 is 15.75, which
    // lies in pixel 15.
    return frame.pixelColor(int(std::floor(device.x())), int(std::floor(device.y())));
}

void QmlFixture::click(QQuickItem *item, QPointF at)
{
    DeskItems::click(window(), item, at);
    settle();
}

void QmlFixture::typeText(const QString &text)
{
    for (const QChar character : text) {
        // The character travels as the event's text with no key code, so text fields take it but
        // handlers that look for a certain key do not react.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(window(), &press);
        QCoreApplication::sendEvent(window(), &release);
    }
    settle();
}

void QmlFixture::hover(QPointF scenePoint)
{
    QTest::mouseMove(window(), scenePoint.toPoint());
    settle();
}

void QmlFixture::settle()
{
    // Events come first because a new size may start pictures loading. Layout comes last because a
    // picture that has just loaded can change the size of its item.
    QCoreApplication::processEvents();
    // Pictures are decoded off the UI thread: settled is when the pictures of the new size show.
    if (window() && !QTest::qWaitFor([this] { return !DeskItems::picturesLoading(window()->contentItem()); }, 10'000))
        qWarning() << "a picture never finished loading";
    if (window() && !QQuickTest::qWaitForPolish(window()))
        qWarning() << "the window's layout never settled";
}
