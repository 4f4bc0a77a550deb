// SPDX-License-Identifier: MIT
#include "deskitems.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

// Searches a running QML item tree by object name or type name, and sends mouse input to what it
// finds. The searches take items from the front of a queue and add their visual children at the
// back, so matches come out level by level. State questions such as mainRouteAtRest() and
// inkAtRest() find their items this way and read properties by name. Input goes through
// scenePoint(), which turns an item's own coordinates into the window's. Nothing is cached, so
// each call sees the tree as it then is.
QList<QObject *> DeskItems::findAll(QQuickItem *from, const QString &objectName)
{
    QList<QObject *> found;
    if (!from)
        return found;
    QList<QQuickItem *> pending{from};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == objectName)
            found.append(item);
        // Child items are left out here because childItems() queues them below, and they would be
        // listed twice. Only direct children are looked at: an object held by another non-visual
        // object is not found.
        for (QObject *child : item->children()) {
            if (!qobject_cast<QQuickItem *>(child) && child->objectName() == objectName)
                found.append(child);
        }
        pending.append(item->childItems());
    }
    return found;
}

QObject *DeskItems::find(QQuickItem *from, const QString &objectName)
{
    const QList<QObject *> found = findAll(from, objectName);
    return found.isEmpty() ? nullptr : found.constFirst();
}

QQuickItem *DeskItems::findItem(QQuickWindow *window, const QString &objectName)
{
    // A non-visual object with the same name may come first in the list, so the search goes on to
    // the first match that is an item.
    for (QObject *object : findAll(window->contentItem(), objectName)) {
        if (auto *item = qobject_cast<QQuickItem *>(object))
            return item;
    }
    return nullptr;
}

QList<QQuickItem *> DeskItems::ofType(QQuickItem *root, const QString &typeName)
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        // A prefix is compared because the engine adds a suffix to the class name of a type
        // written in QML, such as _QMLTYPE_12.
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(typeName))
            found.append(item);
        pending.append(item->childItems());
    }
    return found;
}

QQuickItem *DeskItems::currentPage(QQuickWindow *window)
{
    QQuickItem *navigation = findItem(window, QStringLiteral("navigation"));
    return navigation ? navigation->property("currentItem").value<QQuickItem *>() : nullptr;
}

bool DeskItems::mainRouteAtRest(QQuickWindow *window)
{
    QQuickItem *page = currentPage(window);
    // The second search needs no null check: a page is only returned when the navigation was
    // found.
    return page && page->objectName() == u"mainRoute" && page->isVisible()
           && !findItem(window, QStringLiteral("navigation"))->property("busy").toBool();
}

bool DeskItems::picturesLoading(QQuickItem *root)
{
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->inherits("QQuickImageBase")) {
            const QMetaObject *meta = item->metaObject();
            // The value is looked up by its key, which keeps Qt's private image header out of this
            // code.
            const int loading = meta->enumerator(meta->indexOfEnumerator("Status")).keyToValue("Loading");
            if (item->property("status").toInt() == loading)
                return true;
        }
        pending.append(item->childItems());
    }
    return false;
}

QPointF DeskItems::cardBackground(const QQuickItem *card)
{
    // Inside the card's padding, just above its bottom rule.
    return card->mapToScene({card->width() - 4, card->height() - 4});
}

QList<QQuickItem *> DeskItems::restrictedMenuEntries(QQuickWindow *window)
{
    QList<QQuickItem *> entries;
    if (QQuickItem *menu = findItem(window, QStringLiteral("sideMenu"))) {
        for (QQuickItem *tile : ofType(menu, QStringLiteral("DrawerListTile"))) {
            if (!tile->property("current").toBool())
                entries.append(tile);
        }
    }
    // Tree order need not be screen order, so the entries are sorted by the height of their
    // centres.
    std::sort(entries.begin(), entries.end(),
              [](const QQuickItem *a, const QQuickItem *b) { return scenePoint(a).y() < scenePoint(b).y(); });
    return entries;
}

QPointF DeskItems::scenePoint(const QQuickItem *item, QPointF at)
{
    // A negative x asks for the centre: the default on an item of 200 by 40 gives (100, 20).
    return item->mapToScene(at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at);
}

void DeskItems::press(QQuickWindow *window, const QQuickItem *item, QPointF at)
{
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(item, at).toPoint());
}

void DeskItems::release(QQuickWindow *window, const QQuickItem *item, QPointF at)
{
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(item, at).toPoint());
}

void DeskItems::click(QQuickWindow *window, const QQuickItem *item, QPointF at)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, scenePoint(item, at).toPoint());
}

bool DeskItems::inkAtRest(QQuickItem *control)
{
    const QList<QObject *> tints = findAll(control, QStringLiteral("inkHighlight"));
    const QList<QObject *> waves = findAll(control, QStringLiteral("inkWave")) + findAll(control, QStringLiteral("inkTapWave"));
    // With no tint or fewer than two waves the answer is no, so that a control whose ink is not
    // there to look at does not pass for one at rest.
    if (tints.isEmpty() || waves.size() < 2)
        return false;
    const bool tinted = std::any_of(tints.cbegin(), tints.cend(), [](const QObject *tint) {
        const auto *item = qobject_cast<const QQuickItem *>(tint);
        return !item || item->opacity() != 0;
    });
    const bool waving = std::any_of(waves.cbegin(), waves.cend(), [](const QObject *wave) {
        return wave->property("shows").toBool();
    });
    return !tinted && !waving;
}
