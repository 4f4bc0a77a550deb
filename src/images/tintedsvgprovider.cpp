// SPDX-License-Identifier: MIT
#include "images/tintedsvgprovider.h"

#include "app/logging.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

// Turns an image id into a recoloured SVG raster. Ids built by url() come back to requestImage(),
// which splits them at the first slash into a colour and a resource path and passes both to
// render(). Each failure logs a warning and yields a transparent square of the wanted height, so
// callers get a real image either way.
constexpr int fallbackHeight = 16;
// An icon is about square; a view box far wider or taller than this would ask for a raster
// of absurd size (or none at all) and is treated as a broken drawing.
constexpr qreal widestAspect = 32;

QImage emptyImage(int height)
{
    QImage image(height, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TintedSvgProvider::TintedSvgProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage TintedSvgProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // An id such as "ffffff/assets/icons/a.svg" splits into the tint #ffffff and the path
    // ":/assets/icons/a.svg". With no slash, or one at position 0, the tint stays invalid and the
    // id is rejected below.
    const qsizetype slash = id.indexOf(u'/');
    const QColor tint = slash > 0 ? QColor(u'#' + id.left(slash)) : QColor();
    // Only the height of the request counts; a zero or negative one, as when no source size is
    // set, falls back to 16.
    const int height = requestedSize.height() > 0 ? requestedSize.height() : fallbackHeight;

    QImage image;
    if (!tint.isValid()) {
        qCWarning(lcTint) << "tinted image id without a colour:" << id;
        image = emptyImage(height);
    } else {
        image = render(QStringLiteral(":/") + id.mid(slash + 1), tint, height);
    }
    if (size)
        *size = image.size();
    return image;
}

QUrl TintedSvgProvider::url(const QColor &tint, const QString &assetPath)
{
    // HexRgb drops the tint's alpha, and mid(1) strips the leading '#', which requestImage() puts
    // back.
    return QUrl(QStringLiteral("image://%1/%2/%3")
                    .arg(providerId, tint.name(QColor::HexRgb).mid(1), assetPath));
}

QImage TintedSvgProvider::render(const QString &path, const QColor &tint, int height)
{
    if (!QFile::exists(path)) {
        qCWarning(lcTint) << "icon file not found:" << path;
        return emptyImage(height);
    }
    QSvgRenderer renderer(path);
    const QRectF viewBox = renderer.viewBoxF();
    if (!renderer.isValid() || viewBox.isEmpty()) {
        qCWarning(lcTint) << "icon file is not a valid drawing:" << path;
        return emptyImage(height);
    }

    const qreal aspect = viewBox.width() / viewBox.height();
    // Checked before the width is computed, so that height * aspect stays within 32 times the
    // height.
    if (!std::isfinite(aspect) || aspect > widestAspect || aspect < 1 / widestAspect) {
        qCWarning(lcTint) << "icon file has an unusable view box:" << path << viewBox;
        return emptyImage(height);
    }
    // A 24 by 16 view box at height 16 gives width 24. At height 10 an aspect of 1/32 rounds to 0,
    // so the floor of 1 keeps the image from being null.
    const int width = std::max(1, int(std::lround(height * aspect)));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(0, 0, width, height));
    // SourceIn keeps the alpha already drawn and replaces the colour, so the fill must come after
    // the drawing is rendered.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint);
    painter.end();
    return image;
}
