// SPDX-License-Identifier: MIT
#pragma once

#include <QQuickImageProvider>
#include <QUrl>

// Draws the bundled SVG icons recoloured in one colour: wherever the drawing paints, the
// colour is painted with the drawing's own coverage, so only its shape shows.
//
// Image ids read "<rrggbb>/<asset path>", e.g. "image://tinted/ffffff/assets/icons/menu_task.svg".
// The requested height (the item's sourceSize times the screen's pixel ratio) sets the raster
// height; the width follows the drawing's view box. Each size is drawn once and then cached by
// the engine's pixmap cache.
class TintedSvgProvider : public QQuickImageProvider
{
public:
    static constexpr QLatin1StringView providerId{"tinted"};

    TintedSvgProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The image URL of the drawing at `assetPath` tinted in `tint`.
    static QUrl url(const QColor &tint, const QString &assetPath);

    // Renders one tinted drawing; a file that is missing, not a valid drawing or far from
    // square gives a transparent image of the requested height and a console message.
    static QImage render(const QString &path, const QColor &tint, int height);
};
