// SPDX-License-Identifier: MIT
#include "preparedroute.h"

#include "startup.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantMap>

#include <cmath>

Q_LOGGING_CATEGORY(lcRoute, "harrowlane.route")

namespace {

// What the desk's texts are made of: Latin letters, digits and a few signs.
const QString latinSample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 #:-,.()");

// Laying the text out loads the face's engine and its shaping tables; drawing it on an opaque
// image, as a window's back buffer is, rasterises its glyphs into the caches frames draw from.
void warmFace(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    QImage canvas(int(std::ceil(metrics.horizontalAdvance(text))) + 1, int(std::ceil(metrics.height())) + 1,
                  QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, metrics.ascent()), text);
}

} // namespace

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

void PreparedRoute::setFaces(const QVariantList &faces)
{
    if (m_faces == faces)
        return;
    m_faces = faces;
    Q_EMIT facesChanged();
}

void PreparedRoute::classBegin()
{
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
    if (m_started)
        return;
    m_started = true;
    Startup::registerTypefaces();
    const QQmlContext *context = qmlContext(this);
    m_component->loadUrl(context ? context->resolvedUrl(m_source) : m_source, QQmlComponent::Asynchronous);
    QTimer::singleShot(0, this, &PreparedRoute::warmNextFace);
}

void PreparedRoute::warmNextFace()
{
    if (m_warmFaces.size() >= m_faces.size())
        return;
    const QVariant &entry = m_faces.at(m_warmFaces.size());
    QFont font;
    QString text = latinSample;
    if (entry.metaType() == QMetaType::fromType<QFont>()) {
        font = entry.value<QFont>();
    } else {
        const QVariantMap pair = entry.toMap();
        font = pair.value(QStringLiteral("font")).value<QFont>();
        text = pair.value(QStringLiteral("text"), latinSample).toString();
    }
    warmFace(font, text);
    m_warmFaces.append(font);
    QTimer::singleShot(0, this, &PreparedRoute::warmNextFace);
}
