// SPDX-License-Identifier: MIT
#include "preparedroute.h"

#include "startup.h"

#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>

// Compiles a route in the background at a chosen moment. The QML engine calls classBegin(), sets
// the properties, then calls componentComplete(), which runs prepare() at once or after the
// window's first frame.
Q_LOGGING_CATEGORY(lcRoute, "harrowlane.route")

void PreparedRoute::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
}

void PreparedRoute::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

void PreparedRoute::classBegin()
{
    // Created before the properties are set, because `component` is declared constant and bindings
    // may read it early; it stays empty until prepare() loads it.
    m_component = new QQmlComponent(qmlEngine(this), this);
    connect(m_component, &QQmlComponent::statusChanged, this, [this](QQmlComponent::Status status) {
        if (status == QQmlComponent::Error)
            qCWarning(lcRoute).noquote() << "the route did not compile:" << m_component->errorString();
    });
}

void PreparedRoute::componentComplete()
{
    if (!m_window) {
        prepare();
        return;
    }
    // Queued, so the first frame is on screen before anything else is done.
    connect(m_window, &QQuickWindow::frameSwapped, this, &PreparedRoute::prepare,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void PreparedRoute::prepare()
{
    // The load happens once, so a source set after this point is stored and announced but not
    // loaded.
    if (m_started)
        return;
    m_started = true;
    Startup::registerTypefaces();
    // A relative source is resolved against the context of the declaring QML file, as loadUrl()
    // would otherwise not know that base.
    const QQmlContext *context = qmlContext(this);
    m_component->loadUrl(context ? context->resolvedUrl(m_source) : m_source, QQmlComponent::Asynchronous);
}
