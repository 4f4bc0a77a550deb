// SPDX-License-Identifier: MIT
#include "resampling.h"

#include <QBuffer>
#include <QDebug>
#include <QProcess>

#include <algorithm>
#include <cmath>

namespace {

// Reads a PNG on its standard input, writes the resized one on its standard output.
constexpr char pillowResize[] = R"(
import io, sys
from PIL import Image
size = (int(sys.argv[1]), int(sys.argv[2]))
picture = Image.open(io.BytesIO(sys.stdin.buffer.read())).convert('RGBA')
resized = io.BytesIO()
picture.resize(size, Image.Resampling.LANCZOS).save(resized, 'PNG')
sys.stdout.buffer.write(resized.getvalue())
)";

} // namespace

namespace Resampling {

// Sends the picture as a PNG through a Python process that runs the script above, with the size as
// its two arguments. A null image means failure, after a warning that carries the reason, so
// callers must test for it.
QImage lanczos(const QImage &stored, QSize size)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "PNG");
    QProcess python;
    python.start(QStringLiteral(HARROWLANE_SYSTEM_PYTHON),
                 {QStringLiteral("-c"), QString::fromLatin1(pillowResize), QString::number(size.width()),
                  QString::number(size.height())});
    python.write(png);
    // The script reads its input to the end, so without this it would wait until the timeout.
    python.closeWriteChannel();
    if (!python.waitForFinished(60'000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        qWarning().noquote() << "Pillow's resize failed:" << python.errorString()
                             << QString::fromLocal8Bit(python.readAllStandardError());
        return {};
    }
    const QImage resized = QImage::fromData(python.readAllStandardOutput(), "PNG");
    if (resized.size() != size) {
        qWarning() << "Pillow gave a picture of" << resized.size() << "for" << size;
        return {};
    }
    return resized.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Draws the picture over an opaque background of the same size. Premultiplied colours already
// carry their alpha, so only the background is scaled, and the 127 rounds to the nearest step.
// White at alpha 128 over a grey of 100 gives 128 + (100 * 127 + 127) / 255 = 178.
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

// Gives the peak signal-to-noise ratio in decibels and the mean absolute difference, over red,
// green and blue alike. If every sample is off by 5, the mean square is 25 and the result about
// 34.2 dB and 5. Equal pictures would give an infinite ratio, so 99 stands for it.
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

Difference fromOnePass(const QImage &frame, const QImage &behind, const QImage &stored, QRect drawn, QRect seen)
{
    const QImage resized = lanczos(stored, drawn.size());
    if (resized.isNull())
        return {};
    // The whole picture is resized before it is cropped, so the filter has its real neighbours at
    // the crop's edges. The crop is taken relative to the picture: drawn at (100, 50) and seen
    // from (120, 60), it starts at (20, 10).
    const QImage reference = over(resized.copy(seen.translated(-drawn.topLeft())), behind.copy(seen));
    return compare(frame.copy(seen), reference);
}

} // namespace Resampling
