// SPDX-License-Identifier: MIT
#include "images/pictureprovider.h"

#include "app/logging.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The pictures are resized with the Lanczos filter of three lobes, which keeps a downscaled
// photo sharp without the moiré of a plain average; Qt's smooth scaling is a box filter, and
// differs between Qt releases.
constexpr float lobes = 3;

float lanczos(float x)
{
    x = std::abs(x);
    if (x < 1e-6f)
        return 1;
    if (x >= lobes)
        return 0;
    const float px = std::numbers::pi_v<float> * x;
    return lobes * std::sin(px) * std::sin(px / lobes) / (px * px);
}

// For each of `to` samples along a side of `from` pixels: the first pixel it reads and the weight
// of each pixel from there on. A sample covers (i, i + 1) × from / to of the source; when
// shrinking, the kernel widens to that span, so that every source pixel counts.
struct Kernel
{
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights; // `count` weights per sample, one after another
    int widest = 0;
};

Kernel kernel(int from, int to)
{
    const float scale = float(from) / float(to);
    const float widen = std::max(scale, 1.0f);
    const float reach = lobes * widen;
    Kernel k;
    k.widest = int(std::ceil(reach)) * 2 + 2;
    k.first.resize(to);
    k.count.resize(to);
    k.weights.assign(size_t(to) * k.widest, 0);
    for (int i = 0; i < to; ++i) {
        const float centre = (float(i) + 0.5f) * scale;
        const int first = std::max(0, int(std::floor(centre - reach)));
        const int last = std::min(from - 1, int(std::ceil(centre + reach)));
        float *w = &k.weights[size_t(i) * k.widest];
        float sum = 0;
        for (int j = first; j <= last; ++j)
            sum += w[j - first] = lanczos((float(j) + 0.5f - centre) / widen);
        for (int j = 0; j <= last - first; ++j)
            w[j] /= sum;
        k.first[i] = first;
        k.count[i] = last - first + 1;
    }
    return k;
}

// `image` (32 bits a pixel, premultiplied where it has alpha) resized to `size` in one pass.
QImage resized(const QImage &image, QSize size)
{
    QImage result(size, image.format());
    if (result.isNull()) // too large to hold
        return result;
    const int width = size.width();
    const int height = size.height();
    const Kernel across = kernel(image.width(), width);
    const Kernel down = kernel(image.height(), height);

    // Across a source row, into red, green, blue and alpha as floats. Only the rows that the
    // output rows being made reach are kept, in a ring: a whole picture's worth would be a
    // transient megabyte that the allocator keeps.
    const int ring = down.widest;
    std::vector<float> rows(size_t(ring) * width * 4);
    std::vector<int> held(ring, -1);
    const auto across_row = [&](int y) {
        float *out = &rows[size_t(y % ring) * width * 4];
        if (held[y % ring] == y)
            return static_cast<const float *>(out);
        held[y % ring] = y;
        std::fill(out, out + size_t(width) * 4, 0.0f);
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const float *w = &across.weights[size_t(x) * across.widest];
            const QRgb *p = in + across.first[x];
            float *o = out + size_t(x) * 4;
            for (int k = 0; k < across.count[x]; ++k) {
                o[0] += w[k] * float(qRed(p[k]));
                o[1] += w[k] * float(qGreen(p[k]));
                o[2] += w[k] * float(qBlue(p[k]));
                o[3] += w[k] * float(qAlpha(p[k]));
            }
        }
        return static_cast<const float *>(out);
    };

    // Then down each column, rounded back into bytes that stay premultiplied.
    std::vector<const float *> reached(ring);
    const auto byte = [](float v, int top) { return std::clamp(int(std::lround(v)), 0, top); };
    for (int y = 0; y < height; ++y) {
        const float *w = &down.weights[size_t(y) * down.widest];
        const int count = down.count[y];
        for (int k = 0; k < count; ++k)
            reached[k] = across_row(down.first[y] + k);
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < count; ++k) {
                const float *p = reached[k] + size_t(x) * 4;
                for (int c = 0; c < 4; ++c)
                    sum[c] += w[k] * p[c];
            }
            const int alpha = byte(sum[3], 255);
            out[x] = qRgba(byte(sum[0], alpha), byte(sum[1], alpha), byte(sum[2], alpha), alpha);
        }
    }
    return result;
}

// The size in "stretch=WxH", or an invalid size for any other query. Read by hand: a regular
// expression would bring the whole of its library's code into memory for this one query.
QSize stretchQuery(QStringView query)
{
    const QLatin1StringView key("stretch=");
    if (!query.startsWith(key))
        return {};
    const QStringView size = query.sliced(key.size());
    const qsizetype x = size.indexOf(u'x');
    const auto number = [](QStringView digits) {
        const bool plain = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
        bool ok = false;
        const int value = plain ? digits.toInt(&ok) : -1;
        return ok ? value : -1;
    };
    const int width = x < 0 ? -1 : number(size.first(x));
    const int height = x < 0 ? -1 : number(size.sliced(x + 1));
    return width < 0 || height < 0 ? QSize() : QSize(width, height);
}

} // namespace

PictureProvider::PictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage PictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype query = id.indexOf(u'?');
    Fill fill = Fill::ScaleDown;
    QSize asked = requestedSize;
    if (query >= 0) {
        if (const QSize stretch = stretchQuery(QStringView(id).sliced(query + 1)); stretch.isValid()) {
            fill = Fill::Stretch;
            asked = stretch;
        }
    }
    const QImage image = read(QStringLiteral(":/") + id.left(query), asked, fill);
    if (size)
        *size = image.size();
    return image;
}

QUrl PictureProvider::url(const QString &assetPath, QSize stretch)
{
    QString address = QStringLiteral("image://%1/%2").arg(providerId, assetPath);
    if (stretch.isValid())
        address += QStringLiteral("?stretch=%1x%2").arg(stretch.width()).arg(stretch.height());
    return QUrl(address);
}

QUrl Pictures::picture(const QString &assetPath) const
{
    return PictureProvider::url(assetPath);
}

QUrl Pictures::stretched(const QString &assetPath, QSize deviceSize) const
{
    return deviceSize.isEmpty() ? QUrl() : PictureProvider::url(assetPath, deviceSize);
}

QSize PictureProvider::decodedSize(QSize natural, QSize requested, Fill fill)
{
    if (natural.isEmpty())
        return natural;
    if (fill == Fill::Stretch && requested.width() > 0 && requested.height() > 0)
        return requested;
    qreal ratio = 1;
    if (requested.width() > 0)
        ratio = std::min(ratio, qreal(requested.width()) / natural.width());
    if (requested.height() > 0)
        ratio = std::min(ratio, qreal(requested.height()) / natural.height());
    if (ratio >= 1)
        return natural;
    return QSize(std::max(1, int(std::lround(natural.width() * ratio))),
                 std::max(1, int(std::lround(natural.height() * ratio))));
}

QImage PictureProvider::read(const QString &path, QSize requested, Fill fill)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPictures).noquote() << "picture not found:" << path;
        return {};
    }
    // Named as PNG and not guessed: guessing asks every installed image-format plugin.
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    const QSize natural = reader.size();
    QImage image;
    if (natural.isEmpty() || !reader.read(&image)) {
        qCWarning(lcPictures).noquote() << "picture could not be decoded:" << path << "-" << reader.errorString();
        return {};
    }
    // In full colour, in the formats the scene graph draws from (so it keeps no second copy),
    // before it is scaled: a picture stored with a palette would otherwise be scaled back into its
    // palette, and dithered there.
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    image = std::move(image).convertToFormat(format);
    const QSize decoded = decodedSize(natural, requested, fill);
    // No picture is drawn larger than a screen: a size beyond what Qt lets any image reading take
    // is refused before the memory is asked for, which the system might grant and never have.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limit > 0 && qint64(decoded.width()) * decoded.height() * 4 > limit)
        image = QImage();
    else if (decoded != natural)
        image = resized(image, decoded);
    if (image.isNull())
        qCWarning(lcPictures).noquote() << "picture too large to decode at" << decoded << ":" << path;
    return image;
}
