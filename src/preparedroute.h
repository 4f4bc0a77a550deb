// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The route that takes the splash page's place, prepared while the splash is on screen: once the
// window has shown its first frame, the typefaces the route draws with are registered and its QML
// is compiled in the background, so the hand-over only has to create it. Nothing of the route is
// created before the hand-over: neither its controller nor the bookings it reads.
class PreparedRoute : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The route's QML file, relative to the file that declares this.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    // The window whose first frame starts the preparation; without one it starts at once.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // The route: loading while it is prepared, ready afterwards.
    Q_PROPERTY(QQmlComponent *component READ component CONSTANT)

public:
    using QObject::QObject;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QQmlComponent *component() const { return m_component; }

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void sourceChanged();
    void windowChanged();

private:
    void prepare();

    QUrl m_source;
    QPointer<QQuickWindow> m_window;
    QQmlComponent *m_component = nullptr;
    bool m_started = false;
};
