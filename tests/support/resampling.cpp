// SPDX-License-Identifier: MIT
#include "resampling.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double lobes = 3;

double lanczosKernel(double x)
{
    x = std::abs(x);
    if (x < 1e-9)
        return 1;
    if (x >= lobes)
        return 0;
    const double px = std::numbers::pi * x;
    return lobes * std::sin(px) * std::sin(px / lobes) / (px * px);
}

// The taps of one output sample along an axis: the first input index and its weights.
struct Taps
{
    int first = 0;
    QList<double> weights;
};

// Output sample i covers input [i * scale, (i + 1) * scale); its kernel is centred there and,
// when shrinking, widened by the scale so that it averages over everything the sample covers.
// Taps beyond the picture's edge are left out and the rest weighed up to one.
QList<Taps> taps(int from, int to)
{
    const double scale = double(from) / to;
    const double stretch = std::max(scale, 1.0);
    const double support = lobes * stretch;
    QList<Taps> all(to);
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale;
        const int first = std::max(0, int(std::floor(centre - support)));
        const int last = std::min(from - 1, int(std::ceil(centre + support)));
        Taps &t = all[i];
        t.first = first;
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double w = lanczosKernel((j + 0.5 - centre) / stretch);
            t.weights.append(w);
            sum += w;
        }
        for (double &w : t.weights)
            w /= sum;
    }
    return all;
}

} // namespace

namespace Resampling {

QImage lanczos(const QImage &source, QSize size)
{
    const QImage in = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int inWidth = in.width();
    const int inHeight = in.height();
    const int outWidth = size.width();
    const int outHeight = size.height();

    // Across first, into four channels of doubles per pixel: alpha, red, green, blue.
    const QList<Taps> across = taps(inWidth, outWidth);
    QList<double> rows(qsizetype(inHeight) * outWidth * 4);
    for (int y = 0; y < inHeight; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(in.constScanLine(y));
        for (int x = 0; x < outWidth; ++x) {
            const Taps &t = across.at(x);
            double a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < t.weights.size(); ++k) {
                const QRgb p = line[t.first + k];
                const double w = t.weights.at(k);
                a += w * qAlpha(p);
                r += w * qRed(p);
                g += w * qGreen(p);
                b += w * qBlue(p);
            }
            double *out = &rows[(qsizetype(y) * outWidth + x) * 4];
            out[0] = a;
            out[1] = r;
            out[2] = g;
            out[3] = b;
        }
    }

    // Then down, rounded into premultiplied pixels.
    const QList<Taps> down = taps(inHeight, outHeight);
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    const auto clamp = [](double v, int top) { return std::clamp(int(std::lround(v)), 0, top); };
    for (int y = 0; y < outHeight; ++y) {
        const Taps &t = down.at(y);
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < outWidth; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < t.weights.size(); ++k) {
                const double *p = &rows[(qsizetype(t.first + k) * outWidth + x) * 4];
                const double w = t.weights.at(k);
                for (int c = 0; c < 4; ++c)
                    sum[c] += w * p[c];
            }
            const int a = clamp(sum[0], 255);
            line[x] = qRgba(clamp(sum[1], a), clamp(sum[2], a), clamp(sum[3], a), a);
        }
    }
    return result;
}

QImage over(const QImage &picture, const QImage &background)
{
    Q_ASSERT(picture.size() == background.size());
    QImage result = background.convertToFormat(QImage::Format_RGB32);
    const QImage top = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(top.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int keep = 255 - qAlpha(from[x]);
            const auto mix = [keep](int fore, int back) { return fore + (back * keep + 127) / 255; };
            to[x] = qRgb(mix(qRed(from[x]), qRed(to[x])), mix(qGreen(from[x]), qGreen(to[x])),
                         mix(qBlue(from[x]), qBlue(to[x])));
        }
    }
    return result;
}

Difference compare(const QImage &drawn, const QImage &reference)
{
    Q_ASSERT(drawn.size() == reference.size());
    const QImage a = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage b = reference.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    double absolute = 0;
    qsizetype samples = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (const int d : {qRed(p[x]) - qRed(q[x]), qGreen(p[x]) - qGreen(q[x]), qBlue(p[x]) - qBlue(q[x])}) {
                squares += double(d) * d;
                absolute += std::abs(d);
                ++samples;
            }
        }
    }
    if (samples == 0)
        return {};
    const double mse = squares / samples;
    return {mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99.0, absolute / samples};
}

} // namespace Resampling
