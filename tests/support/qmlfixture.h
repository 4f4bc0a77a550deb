// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <memory>

class TintedSvgProvider;
class WindowService;

// Shared set-up for the desk's tests: the application as it ships (style, locale, fonts),
// and real QML views of the desk's module in a window of a chosen size.
namespace TestSupport {

// Run once per test process, before any QML is loaded (from initTestCase()).
void initApplication();

// Any message at warning level or above fails the running test, whichever component sent it.
void failOnAnyWarning();

} // namespace TestSupport

class QmlFixture
{
public:
    QmlFixture();
    ~QmlFixture();

    QQmlEngine &engine() { return *m_engine; }
    TintedSvgProvider *imageProvider() const { return m_provider; }

    // Creates `type` from the desk's module with `properties`, in a window of `size`, shown and
    // exposed. Returns the root item; fails the test (returns null) when creation fails.
    QQuickItem *show(const QString &type, const QVariantMap &properties, QSize size);

    // Creates a QML snippet (it may use every import of the desk) in a window of `size`.
    QQuickItem *showSnippet(const QByteArray &qml, const QVariantMap &properties, QSize size);

    // The main route as the app builds it (controller, messenger, main screen and notice host),
    // at `size`; the frame is objectName "mainScreen", the controller "controller" and the
    // messenger "messenger".
    QQuickItem *showMainScreen(QSizeF size);

    // Loads the whole application (its app root window) at `size`, as main does, and waits until
    // the navigation has been made behind the splash; returns the window. Unless told otherwise,
    // the window gets the icon, caption and minimum size requests main makes.
    enum class WindowRequests { AsTheAppMakesThem, None };
    QQuickWindow *showApp(QSize size, WindowRequests requests = WindowRequests::AsTheAppMakesThem);
    // Loads the application as showApp() does and returns at once: no event has been processed,
    // so nothing has been drawn yet.
    QQuickWindow *startApp(QSize size, WindowRequests requests = WindowRequests::AsTheAppMakesThem);

    // From now on, every URL the engine resolves to `from` resolves to `to` instead; lets a test
    // take a picture away without touching the desk's code.
    void redirectUrl(const QUrl &from, const QUrl &to);

    QQuickWindow *window() const { return m_window.get(); }
    QQuickItem *root() const { return m_root; }

    // Searches the root's item tree (and the non-visual objects its items hold).
    template<typename T = QQuickItem>
    T *find(const QString &objectName) const
    {
        const QList<QObject *> found = findAll(m_root, objectName);
        return found.isEmpty() ? nullptr : qobject_cast<T *>(found.constFirst());
    }
    static QList<QObject *> findAll(QQuickItem *from, const QString &objectName);

    // Searches the whole window's item tree, popups and drawers included, and the non-visual
    // objects the items hold.
    template<typename T = QQuickItem>
    T *findInWindow(const QString &objectName) const
    {
        return qobject_cast<T *>(findObjectInWindow(objectName));
    }
    QObject *findObjectInWindow(const QString &objectName) const;
    QList<QObject *> findAllInWindow(const QString &objectName) const;

    // Resizes the window and lets the layout settle.
    void resize(QSizeF size);

    // The window's current frame.
    QImage grab();
    // The colour at a point in logical pixels of a grabbed frame.
    static QColor pixel(const QImage &frame, QPointF logicalPoint);

    // Clicks the centre of an item (or a point in its coordinates) with a real mouse event.
    void click(QQuickItem *item, QPointF at = {-1, -1});

    // Types text into whatever has the keyboard focus, one key event per character.
    void typeText(const QString &text);

    // Moves the mouse to a point of the window, away from whatever it hovered.
    void hover(QPointF scenePoint);

    // Lets pending bindings, layouts and animations run for `ms` milliseconds.
    static void settle(int ms = 50);

private:
    class UrlRedirector;

    std::unique_ptr<UrlRedirector> m_redirector;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<WindowService> m_windowService; // the app's window requests, as main makes them
    TintedSvgProvider *m_provider = nullptr;
    QPointer<QQuickItem> m_root;
    QObject *m_created = nullptr; // a snippet's root, deleted before its window
};
