// SPDX-License-Identifier: MIT
#include "qmlfixture.h"
#include "splash/handover.h"
#include "theme/theme.h"

#include <QQuickItem>
#include <QScreen>
#include <QTest>

#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace Qt::StringLiterals;

namespace {

// The X server's own view of the desk's window, in device pixels, on a connection of its own.
class XServer
{
public:
    XServer() : m_display(XOpenDisplay(nullptr)) {}
    ~XServer()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool isOpen() const { return m_display; }

    QRect screen() const
    {
        const int number = DefaultScreen(m_display);
        return {0, 0, DisplayWidth(m_display, number), DisplayHeight(m_display, number)};
    }

    // The window as the user sees it: the window manager's frame around it, title bar included.
    QRect frameOf(WId window) const
    {
        const Window top = topLevelOf(window);
        XWindowAttributes attributes;
        if (!top || !XGetWindowAttributes(m_display, top, &attributes))
            return {};
        const int border = attributes.border_width;
        return {attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border};
    }

    // Whether the window manager has put its frame around the window.
    bool isFramed(WId window) const
    {
        const Window top = topLevelOf(window);
        return top && top != window;
    }

    // Where a point of the window's own area lies on the screen.
    QPoint toScreen(WId window, QPoint inWindow) const
    {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), inWindow.x(), inWindow.y(), &x, &y, &child);
        return {x, y};
    }

    // A panel along the screen's bottom edge that reserves `height` pixels, as a desktop's task
    // bar does.
    void addBottomPanel(int height)
    {
        const QRect area = screen();
        const Window panel = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, area.height() - height,
                                                 area.width(), height, 0, 0, 0);
        const Atom dock = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(&dock), 1);
        const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, area.width() - 1};
        XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(strut), 12);
        XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(strut), 4);
        XMapWindow(m_display, panel);
        XFlush(m_display);
    }

private:
    // The window's outermost ancestor below the root: the window manager's frame, or the window.
    Window topLevelOf(Window window) const
    {
        Window top = window;
        for (;;) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(m_display, top, &root, &parent, &children, &count))
                return 0;
            if (children)
                XFree(children);
            if (parent == root)
                return top;
            top = parent;
        }
    }

    Display *m_display;
};

} // namespace

// The desk's window on a screen with little room: run by screenfit_x11.sh on a 1920 x 1080 X
// server with a window manager, at a scale factor of 1.5, so the logical screen is 1280 x 720
// and the requested minimum of 1264 x 720 plus a title bar would not fit.
class TestScreenFit : public QObject
{
    Q_OBJECT

    // Where "Send reply" lies on the screen, in device pixels.
    static QRect sendReplyOnScreen(const XServer &server, QQuickWindow *window, QQuickItem *button)
    {
        const QRectF scene = button->mapRectToScene(button->boundingRect());
        const qreal ratio = window->devicePixelRatio();
        const QRect inWindow = QRectF(scene.topLeft() * ratio, scene.size() * ratio).toAlignedRect();
        return {server.toScreen(window->winId(), inWindow.topLeft()), inWindow.size()};
    }

    // Shows the desk as it starts and waits for the window manager's frame around it.
    static QQuickWindow *showDesk(QmlFixture &fixture, const XServer &server)
    {
        QQuickWindow *window = fixture.showApp({1280, 720});
        if (!window)
            return nullptr;
        if (!QTest::qWaitFor([&] { return server.isFramed(window->winId()); }))
            qWarning() << "the window manager framed no window";
        return window;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::initApplication();
        QVERIFY2(XServer().isOpen(), "an X server is needed: run through screenfit_x11.sh");
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    }
    void init() { TestSupport::failOnAnyWarning(); }

    // The whole window, frame and "Send reply" included, lies inside the screen, and the button
    // shows there; the minimum width of 1264, which fits, is kept.
    void wholeWindowInsideTheScreen()
    {
        XServer server;
        QmlFixture fixture;
        QQuickWindow *window = showDesk(fixture, server);
        QVERIFY(window);
        const QRect screen = server.screen();
        QCOMPARE(screen, QRect(0, 0, 1920, 1080));
        QTRY_VERIFY2(screen.contains(server.frameOf(window->winId())),
                     qPrintable(u"the window's frame %1 leaves the screen"_s.arg(QDebug::toString(server.frameOf(window->winId())))));
        QCOMPARE(window->minimumSize().width(), 1264);

        QQuickItem *sendButton = nullptr;
        QTRY_VERIFY((sendButton = fixture.findInWindow(u"sendButton"_s)) && sendButton->isVisible());
        QTRY_VERIFY2(screen.contains(sendReplyOnScreen(server, window, sendButton)),
                     qPrintable(QDebug::toString(sendReplyOnScreen(server, window, sendButton))));
        // Its blue shows once the main screen has come in and its page transition has ended, however
        // long a busy machine takes to get there: nothing covers it (within the scaled frame's
        // smoothing).
        QTRY_VERIFY_WITH_TIMEOUT(DeskItems::mainRouteAtRest(window), 30'000);
        const QRectF button = sendButton->mapRectToScene(sendButton->boundingRect());
        const QColor blue = Theme::accentBlue();
        const QColor shown = QmlFixture::pixel(fixture.grab(), {button.left() + 4, button.center().y()});
        QVERIFY2(Pixels::near(shown, blue, 8), qPrintable(Pixels::describe(shown, blue, 8)));
    }

    // A panel that appears at the bottom takes room from the screen: the window is made to fit
    // above it.
    void windowMakesRoomForAPanel()
    {
        XServer server;
        QmlFixture fixture;
        QQuickWindow *window = showDesk(fixture, server);
        QVERIFY(window);
        QTRY_VERIFY(server.screen().contains(server.frameOf(window->winId())));

        server.addBottomPanel(90);
        const QRect abovePanel(0, 0, 1920, 1080 - 90);
        QTRY_COMPARE(window->screen()->availableGeometry().height(), 660);
        QTRY_VERIFY2(abovePanel.contains(server.frameOf(window->winId())),
                     qPrintable(u"the window's frame %1 reaches into the panel"_s.arg(QDebug::toString(server.frameOf(window->winId())))));
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
