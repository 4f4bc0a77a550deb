// SPDX-License-Identifier: MIT
// Prints the colours a window shows in a picture of a compositor's whole output, one "rrggbb" per
// line in the order given. A compositor places a window where it likes: the window is found as the
// first pixel, row by row, of the colour its top-left corner shows, and the points are taken from
// there; so that a stray pixel of the output's wallpaper is not taken for it, the corner starts a
// row of at least 100 pixels of that colour. Prints nothing and fails where there is none.
#include <QColor>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PICTURE CORNER-COLOUR X,Y [X,Y ...]\n", argv[0]);
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QColor corner = QColor::fromString(QString::fromLatin1(argv[2]));
    if (picture.isNull() || !corner.isValid()) {
        std::fprintf(stderr, "cannot read %s, or %s is no colour\n", argv[1], argv[2]);
        return 2;
    }
    constexpr int cornerRow = 100;
    QPoint origin(-1, -1);
    for (int y = 0; y < picture.height() && origin.x() < 0; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            run = (line[x] | 0xff000000) == corner.rgb() ? run + 1 : 0;
            if (run == cornerRow) {
                origin = {x + 1 - cornerRow, y};
                break;
            }
        }
    }
    if (origin.x() < 0)
        return 1;
    for (int i = 3; i < argc; ++i) {
        int x = 0, y = 0;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2) {
            std::fprintf(stderr, "not a point: %s\n", argv[i]);
            return 2;
        }
        const QPoint at = origin + QPoint(x, y);
        if (!picture.rect().contains(at)) {
            std::fprintf(stderr, "%d,%d lies outside the picture\n", x, y);
            return 1;
        }
        std::printf("%06x\n", unsigned(picture.pixel(at) & 0xffffff));
    }
    return 0;
}
