// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the rest of the desk while the splash is on screen: the navigation and the main route it
// hands over to. Once started, the QML at `source` is compiled off the GUI thread and created a
// slice at a time between frames, so the splash keeps moving; it is placed beside the splash page
// and handed it as its required `splash` property. A desk that fails to build is reported on the
// console, and the splash stays.
class RoutePreparation : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The QML to make, relative to the file that declares this.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    // The splash page the made item takes over from; it is placed in the same parent item.
    Q_PROPERTY(QQuickItem *splash READ splash WRITE setSplash NOTIFY splashChanged FINAL)
    // What was made, once it is complete; null before and after a failure.
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged FINAL)

public:
    explicit RoutePreparation(QObject *parent = nullptr);
    ~RoutePreparation() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QQuickItem *splash() const { return m_splash; }
    void setSplash(QQuickItem *splash);
    QQuickItem *item() const { return m_item; }

    // Starts making the desk; later calls do nothing. Start-up calls this once the splash's first
    // frame is on screen and the typefaces are registered.
    void start();

Q_SIGNALS:
    void sourceChanged();
    void splashChanged();
    void itemChanged();

private:
    class Incubator;

    void create();
    void fail(const QList<QQmlError> &errors);
    void completed(QObject *object);

    QUrl m_source;
    QPointer<QQuickItem> m_splash;
    QPointer<QQuickItem> m_item;
    QQmlComponent *m_component = nullptr;
    std::unique_ptr<Incubator> m_incubator;
    bool m_started = false;
};
