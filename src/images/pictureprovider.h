// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Serves the desk's bundled pictures (PNG files under qrc:/), decoded at the size a view draws
// them rather than at the size they are stored: a view asks for that size with the image's
// sourceSize, and the picture is scaled down to it, keeping its proportions, never enlarged. A
// picture that fills a region of any shape names the region's size in device pixels after its
// path, "?stretch=WxH", and is decoded at exactly that size. Either way it is resampled once,
// here, and a view that draws it at its decoded size on whole device pixels (see
// DevicePixelSnap) shows it pixel for pixel.
// The pictures are read with the PNG reader built into Qt: a picture loaded by file URL would
// first have every installed image-format plugin loaded and kept for the rest of the run.
//
// Image ids are asset paths, e.g. "image://pictures/assets/img/header.png"; views take them from
// url() or, in QML, from the Pictures singleton. A picture that is missing or cannot be decoded
// gives no image and a console message; the view's own background then shows where it would be.
// Pictures may be asked for on any thread: a view that loads asynchronously has them decoded off
// the UI thread.
class PictureProvider : public QQuickImageProvider
{
public:
    static constexpr QLatin1StringView providerId{"pictures"};

    PictureProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The image URL of the picture at `assetPath`, e.g. "assets/img/up1.png"; with a `stretch`
    // size, that of the picture stretched to exactly those device pixels.
    static QUrl url(const QString &assetPath, QSize stretch = {});

    // How a picture takes the size a view asks for.
    enum class Fill {
        ScaleDown, // kept in proportion, fitted inside, never enlarged
        Stretch, // exactly the size asked for, when both sides are asked
    };

    // The size a picture of `natural` size is decoded at when a view asks for `requested`
    // (either side 0 or less: not asked). Scaled down: uniformly, so that it fits each side asked
    // for, never enlarged; the natural size when nothing smaller is asked for. Stretched: the
    // size asked for, or as scaled down when a side is not asked.
    static QSize decodedSize(QSize natural, QSize requested, Fill fill = Fill::ScaleDown);

    // Reads the PNG picture at `path` at decodedSize() for `requested`; a null image, with a
    // console message, for a file that is missing or not a picture.
    static QImage read(const QString &path, QSize requested, Fill fill = Fill::ScaleDown);
};

// The addresses of the bundled pictures, for views: a view names the asset and, where it fills a
// region, the region's size in device pixels, and never spells out an address itself.
class Pictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The picture at `assetPath`, decoded at its natural size or scaled down to a view's
    // sourceSize.
    Q_INVOKABLE QUrl picture(const QString &assetPath) const;

    // The picture at `assetPath` stretched to exactly `deviceSize`; no address while that size is
    // empty (a region not laid out yet).
    Q_INVOKABLE QUrl stretched(const QString &assetPath, QSize deviceSize) const;
};
