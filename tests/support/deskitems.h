// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class QObject;
class QQuickItem;
class QQuickWindow;

// What the tests, the benchmark and the screenshot renderer look for in a running desk, and how
// they touch it: the same searches and the same real mouse input for all of them.
namespace DeskItems {

// Every item under `from`, and every non-visual object such an item holds, named `objectName`,
// nearest first. From a window's content item this covers its popups and drawers too.
QList<QObject *> findAll(QQuickItem *from, const QString &objectName);
QObject *find(QQuickItem *from, const QString &objectName);
// The first item of the window named `objectName`.
QQuickItem *findItem(QQuickWindow *window, const QString &objectName);
// The items under `root` whose QML type name starts with `typeName`.
QList<QQuickItem *> ofType(QQuickItem *root, const QString &typeName);

// The page the desk's navigation shows, or null before the navigation is made.
QQuickItem *currentPage(QQuickWindow *window);
// Whether the main route is the page shown and the navigation has finished its transition.
bool mainRouteAtRest(QQuickWindow *window);
// Whether a picture under `root` is still being decoded, as one is for a while after a resize.
bool picturesLoading(QQuickItem *root);
// A point of a booking card, in the window, where only the card's own background shows: no text,
// picture or rule covers it.
QPointF cardBackground(const QQuickItem *card);
// Whether a control's press ink has gone: no tint, and neither the wave of a held press nor that of
// a click left fading out.
bool inkAtRest(QQuickItem *control);
// The side menu's entries that answer a tap with the access notice, top to bottom.
QList<QQuickItem *> restrictedMenuEntries(QQuickWindow *window);

// Where the centre of an item (or `at`, in its coordinates) lies in the window.
QPointF scenePoint(const QQuickItem *item, QPointF at = {-1, -1});
// A real mouse press, release or click there, through the window's input.
void press(QQuickWindow *window, const QQuickItem *item, QPointF at = {-1, -1});
void release(QQuickWindow *window, const QQuickItem *item, QPointF at = {-1, -1});
void click(QQuickWindow *window, const QQuickItem *item, QPointF at = {-1, -1});

} // namespace DeskItems
