// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The route that takes the splash page's place, prepared while the splash is on screen: once the
// window has shown its first frame, the typefaces the route draws with are registered, its QML
// is compiled in the background and the faces its first frame sets are warmed, so the hand-over
// only has to create it. Nothing of the route is created before the hand-over: neither its
// controller nor the bookings it reads.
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
    // The faces the route's first frame sets, each a font or a { font, text } pair (the text
    // defaults to a sample of the desk's Latin letters, digits and signs). Each is loaded, shapes
    // its text and draws it once off screen, one face per turn of the event loop so the splash
    // keeps moving; the hand-over then finds the font engines, their shaping tables and the
    // rasterised glyphs ready. The faces stay loaded while this exists.
    Q_PROPERTY(QVariantList faces READ faces WRITE setFaces NOTIFY facesChanged)

public:
    using QObject::QObject;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QQmlComponent *component() const { return m_component; }
    QVariantList faces() const { return m_faces; }
    void setFaces(const QVariantList &faces);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void sourceChanged();
    void windowChanged();
    void facesChanged();

private:
    void prepare();
    void warmNextFace();

    QUrl m_source;
    QPointer<QQuickWindow> m_window;
    QQmlComponent *m_component = nullptr;
    bool m_started = false;
    QVariantList m_faces;
    QList<QFont> m_warmFaces; // held, so their font engines stay loaded for the hand-over
};
