// SPDX-License-Identifier: MIT
#include "qmlfixture.h"

#include "app/startup.h"
#include "app/windowservice.h"

#include <QHash>
#include <cmath>
#include <QKeyEvent>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(HarrowlanePlugin)

void TestSupport::initApplication()
{
    Startup::configureApplication();
    Startup::registerTypefaces();
}

void TestSupport::failOnAnyWarning()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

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
    for (qreal y = box.top(); y < box.bottom(); ++y)
        for (qreal x = box.left(); x < box.right(); ++x)
            n += test(QmlFixture::pixel(frame, {x, y}));
    return n;
}

int Pixels::count(const QImage &frame, const QQuickItem *item, const Test &test)
{
    return count(frame, item->mapRectToScene(item->boundingRect()), test);
}

class QmlFixture::UrlRedirector : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl &url, DataType) override { return redirects.value(url, url); }
    QHash<QUrl, QUrl> redirects;
};

QmlFixture::QmlFixture()
    : m_redirector(std::make_unique<UrlRedirector>())
    , m_engine(std::make_unique<QQmlEngine>())
{
    m_provider = Startup::configureEngine(*m_engine);
}

void QmlFixture::redirectUrl(const QUrl &from, const QUrl &to)
{
    if (m_redirector->redirects.isEmpty())
        m_engine->addUrlInterceptor(m_redirector.get());
    m_redirector->redirects.insert(from, to);
}

QQuickItem *QmlFixture::showMainScreen(QSizeF size)
{
    QQuickItem *root = showSnippet("Item {\n"
                                   "  SnackBarMessenger { id: messenger; objectName: 'messenger' }\n"
                                   "  MenuController { id: controller; objectName: 'controller' }\n"
                                   "  MainScreen { anchors.fill: parent; controller: controller; messenger: messenger }\n"
                                   "  SnackBarHost { messenger: messenger }\n"
                                   "}\n",
                                   {}, size.toSize());
    if (root && size != QSizeF(size.toSize()))
        resize(size);
    return root;
}

QQuickWindow *QmlFixture::startApp(QSize size, WindowRequests requests)
{
    // The app starts as main starts it; without the requests its window service gets none.
    m_windowService = std::make_unique<WindowService>();
    if (requests == WindowRequests::AsTheAppMakesThem)
        Startup::requestWindowSetup(*m_windowService);
    QQuickWindow *window = Startup::load(*m_engine, *m_windowService);
    if (!window)
        return nullptr;
    m_window.reset(window);
    m_root = window->contentItem();
    window->resize(size);
    window->show();
    return window;
}

QQuickWindow *QmlFixture::showApp(QSize size, WindowRequests requests)
{
    QQuickWindow *window = startApp(size, requests);
    if (!window)
        return nullptr;
    if (!QTest::qWaitForWindowExposed(window))
        qWarning() << "the app's window was not exposed";
    // The navigation is made behind the splash after its first frame.
    if (!QTest::qWaitFor([this] { return findObjectInWindow(QStringLiteral("navigation")); }, 20'000))
        qWarning() << "the app's navigation was never made";
    settle();
    return window;
}

QmlFixture::~QmlFixture()
{
    delete m_created;
    m_window.reset();
    m_engine.reset();
}

QQuickItem *QmlFixture::show(const QString &type, const QVariantMap &properties, QSize size)
{
    return showSnippet("import Harrowlane\n" + type.toUtf8() + " {}\n", properties, size);
}

QQuickItem *QmlFixture::showSnippet(const QByteArray &qml, const QVariantMap &properties, QSize size)
{
    const QByteArray source = "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                              "import Harrowlane\n" + qml;
    QQmlComponent component(m_engine.get());
    component.setData(source, QUrl(QStringLiteral("qrc:/tests/fixture.qml")));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }

    m_window = std::make_unique<QQuickWindow>();
    m_window->setColor(Qt::white);
    m_window->resize(size);

    // The root joins the window before its bindings complete, as the app's items do.
    QObject *object = component.beginCreate(m_engine->rootContext());
    if (!object) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    m_created = object;
    m_root = qobject_cast<QQuickItem *>(object);
    if (!m_root) {
        qWarning() << "the fixture's root is not an item";
        return nullptr;
    }
    component.setInitialProperties(object, properties);
    m_root->setParentItem(m_window->contentItem());
    component.completeCreate();
    m_root->setSize(size);
    QObject::connect(m_window.get(), &QWindow::widthChanged, m_root, [this](int w) { m_root->setWidth(w); });
    QObject::connect(m_window.get(), &QWindow::heightChanged, m_root, [this](int h) { m_root->setHeight(h); });
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning() << "the fixture's window was not exposed";
    settle();
    return m_root;
}

QList<QObject *> QmlFixture::findAllInWindow(const QString &objectName) const
{
    return m_window ? findAll(m_window->contentItem(), objectName) : QList<QObject *>();
}

QList<QObject *> QmlFixture::findAll(QQuickItem *from, const QString &objectName)
{
    QList<QObject *> found;
    if (!from)
        return found;
    QList<QQuickItem *> pending{from};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == objectName)
            found.append(item);
        for (QObject *child : item->children()) {
            if (!qobject_cast<QQuickItem *>(child) && child->objectName() == objectName)
                found.append(child);
        }
        pending.append(item->childItems());
    }
    return found;
}

QObject *QmlFixture::findObjectInWindow(const QString &objectName) const
{
    const QList<QObject *> found = findAllInWindow(objectName);
    return found.isEmpty() ? nullptr : found.constFirst();
}

void QmlFixture::resize(QSizeF size)
{
    m_window->resize(size.toSize());
    // A fractional width (the breakpoint's neighbourhood) goes to a snippet's root item itself.
    if (m_created)
        m_root->setSize(size);
    settle();
}

QImage QmlFixture::grab()
{
    QImage frame = m_window->grabWindow();
    // The software renderer hands back the device-sized frame without its ratio.
    const qreal ratio = m_window->effectiveDevicePixelRatio();
    if (frame.devicePixelRatio() != ratio && frame.width() == qRound(m_window->width() * ratio))
        frame.setDevicePixelRatio(ratio);
    return frame;
}

QColor QmlFixture::pixel(const QImage &frame, QPointF logicalPoint)
{
    // The device pixel that contains the logical point.
    const QPointF device = logicalPoint * frame.devicePixelRatio();
    return frame.pixelColor(int(std::floor(device.x())), int(std::floor(device.y())));
}

void QmlFixture::click(QQuickItem *item, QPointF at)
{
    const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
    const QPoint point = item->mapToScene(local).toPoint();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, point);
    settle();
}

void QmlFixture::typeText(const QString &text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(m_window.get(), &press);
        QCoreApplication::sendEvent(m_window.get(), &release);
    }
    settle();
}

void QmlFixture::hover(QPointF scenePoint)
{
    QTest::mouseMove(m_window.get(), scenePoint.toPoint());
    settle();
}

void QmlFixture::settle()
{
    QCoreApplication::processEvents();
    if (m_window && !QQuickTest::qWaitForPolish(m_window.get()))
        qWarning() << "the window's layout never settled";
}
