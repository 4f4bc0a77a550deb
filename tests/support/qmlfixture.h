// SPDX-License-Identifier: MIT
#pragma once

#include "app/desk.h"
#include "deskitems.h"

#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <functional>
#include <memory>


// Shared set-up for the desk's tests: the application as it ships (style, locale, fonts),
// and real QML views of the desk's module in a window of a chosen size.
namespace TestSupport {

// Run once per test process, before any QML is loaded (from initTestCase()).
void initApplication();

// Any message at warning level or above fails the running test, whichever component sent it.
void failOnAnyWarning();

} // namespace TestSupport

// Reading a grabbed frame as a user looks at it: colours at logical points, and how much of a
// box shows a colour.
namespace Pixels {

// What a pixel must look like to be counted.
using Test = std::function<bool(const QColor &)>;

// Whether `seen` is `expected` within `tolerance` steps in each of red, green and blue: scaling,
// anti-aliasing and blending leave a few steps either way.
bool near(const QColor &seen, const QColor &expected, int tolerance = 0);
// "#rrggbb, expected #rrggbb within n" for a failure report.
QString describe(const QColor &seen, const QColor &expected, int tolerance = 0);

Test like(const QColor &expected, int tolerance = 0);
// Light pixels (a white stroke or its anti-aliased edge) and dark ones (ink on a light ground),
// by HSL lightness from 0 to 255.
Test lighterThan(int lightness);
Test darkerThan(int lightness);

// How many pixels of a frame inside a box (logical pixels, one probe per logical pixel) pass.
int count(const QImage &frame, const QRectF &box, const Test &test);
// The same inside an item's box in the scene.
int count(const QImage &frame, const QQuickItem *item, const Test &test);

// The contrast ratio of two colours by their relative luminance, from 1 (alike) to 21 (black and
// white), as accessibility guidelines measure it.
qreal contrast(const QColor &a, const QColor &b);

// What changes between two frames around a control's box, measured as a focus indicator is: the
// pixels (within a few pixels of the box, inside or out) whose colour changes with a contrast of at
// least 3:1, beside the pixels of the box's 2 px thick perimeter; and the contrast that the most
// changed pixels of a perimeter's worth reach.
struct Indicator
{
    int strong = 0;
    int perimeter = 0;
    qreal weakest = 1;

    bool enough() const { return strong >= perimeter && weakest >= 3; }
    QString describe() const;
};
Indicator indicator(const QImage &before, const QImage &after, const QRectF &box);

} // namespace Pixels

// Fails the running test unless `seen` is `expected` within `tolerance` in each channel.
#define VERIFY_COLOUR(seen, expected, tolerance)                                                   \
    do {                                                                                           \
        const QColor seenColour_ = (seen);                                                         \
        const QColor expectedColour_ = (expected);                                                 \
        QVERIFY2(Pixels::near(seenColour_, expectedColour_, (tolerance)),                          \
                 qPrintable(Pixels::describe(seenColour_, expectedColour_, (tolerance))));         \
    } while (false)

// The desk in a test: made by the app's own start-up (see Desk), shown as a user gets it, or a
// piece of it in a window of its own; found, looked at and touched from outside.
class QmlFixture
{
public:
    // The desk's start-up options with the hand-over `milliseconds` after the splash's first
    // frame; by default it comes at once.
    static Desk::Options handingOverAfter(int milliseconds);
    static Desk::Options atOnce() { return handingOverAfter(0); }

    explicit QmlFixture(Desk::Options options = atOnce());
    ~QmlFixture();

    Desk &desk() { return *m_desk; }
    QQmlEngine &engine() { return m_desk->engine(); }

    // Creates `type` from the desk's module with `properties`, in a window of `size`, shown and
    // exposed. Returns the root item; fails the test (returns null) when creation fails.
    QQuickItem *show(const QString &type, const QVariantMap &properties, QSize size);

    // Creates a QML snippet (it may use every import of the desk) in a window of `size`.
    QQuickItem *showSnippet(const QByteArray &qml, const QVariantMap &properties, QSize size);

    // The whole desk, started as the app starts it, at `size` (a fractional width is given to the
    // window's content), once the main route has taken over from the splash and its page
    // transition has ended. Returns the main screen's frame ("mainScreen"); its controller is
    // "menuController" and the notice messenger "messenger".
    QQuickItem *showMainScreen(QSizeF size);

    // Starts the whole desk at `size`, as the app does, and waits until the navigation has been
    // made behind the splash; returns the window.
    QQuickWindow *showApp(QSize size);
    // Starts the desk as showApp() does and returns at once: no event has been processed, so
    // nothing has been drawn yet.
    QQuickWindow *startApp(QSize size);

    // From now on, every URL the engine resolves to `from` (with any query) resolves to `to`
    // instead (with the same query); lets a test take a picture away without touching the desk's
    // code.
    void redirectUrl(const QUrl &from, const QUrl &to);

    QQuickWindow *window() const;
    QQuickItem *root() const { return m_root; }
    // The page the desk's navigation shows, or null before the navigation is made.
    QQuickItem *currentPage() const { return DeskItems::currentPage(window()); }

    // Searches the root's item tree (and the non-visual objects its items hold).
    template<typename T = QQuickItem>
    T *find(const QString &objectName) const
    {
        return qobject_cast<T *>(DeskItems::find(m_root, objectName));
    }
    static QList<QObject *> findAll(QQuickItem *from, const QString &objectName)
    {
        return DeskItems::findAll(from, objectName);
    }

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

    // Lets what the last step set going land: posted events (input, a new window size, calls
    // queued for later) are delivered and every pending layout is done. Animations are waited
    // for by the test, on what they show.
    void settle();

private:
    class UrlRedirector;

    std::unique_ptr<UrlRedirector> m_redirector;
    std::unique_ptr<Desk> m_desk;
    std::unique_ptr<QQuickWindow> m_snippetWindow; // a piece of the desk's own window
    QPointer<QQuickItem> m_root;
    QObject *m_created = nullptr; // a snippet's root, deleted before its window
};
