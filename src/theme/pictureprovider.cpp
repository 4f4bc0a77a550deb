// SPDX-License-Identifier: MIT
#include "theme/pictureprovider.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

// Serves PNG pictures from the Qt resources to image URLs, decoded no larger than requested.
// requestImage() turns the id into a resource path for read(), which gets its target size from
// decodedSize(). A failure gives a null image and a console warning.
Q_LOGGING_CATEGORY(lcPictures, "harrowlane.pictures")

PictureProvider::PictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage PictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QImage image = read(QStringLiteral(":/") + id, requestedSize);
    // Reports the decoded size, not the file's own; after a failure it is 0 by 0.
    if (size)
        *size = image.size();
    return image;
}

QUrl PictureProvider::url(const QString &assetPath)
{
    return QUrl(QStringLiteral("image://%1/%2").arg(providerId, assetPath));
}

// Fits the picture inside the requested box in its own proportions; a side of zero or less sets no
// limit. For 400 by 300 requested at 200 by 200, the ratios are 0.5 and 0.67, and the smaller
// gives 200 by 150.
QSize PictureProvider::decodedSize(QSize natural, QSize requested)
{
    if (natural.isEmpty())
        return natural;
    qreal ratio = 1;
    if (requested.width() > 0)
        ratio = std::min(ratio, qreal(requested.width()) / natural.width());
    if (requested.height() > 0)
        ratio = std::min(ratio, qreal(requested.height()) / natural.height());
    if (ratio >= 1)
        return natural;
    // A thin side could round to 0 and make the size empty: 1000 by 2 at width 100 gives 0.2, held
    // at 1.
    return QSize(std::max(1, int(std::lround(natural.width() * ratio))),
                 std::max(1, int(std::lround(natural.height() * ratio))));
}

QImage PictureProvider::read(const QString &path, QSize requested)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPictures).noquote() << "picture not found:" << path;
        return {};
    }
    // Named as PNG and not guessed: guessing asks every installed image-format plugin.
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    // Asked for before decoding, because a scaled size only takes effect if set before read().
    const QSize natural = reader.size();
    const QSize decoded = decodedSize(natural, requested);
    if (decoded.isValid() && decoded != natural)
        reader.setScaledSize(decoded);
    QImage image;
    if (natural.isEmpty() || !reader.read(&image)) {
        qCWarning(lcPictures).noquote() << "picture could not be decoded:" << path << "-" << reader.errorString();
        return {};
    }
    // In the formats the scene graph draws from, so it keeps no second copy.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}
