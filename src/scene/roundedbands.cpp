// SPDX-License-Identifier: MIT
#include "scene/roundedbands.h"

#include <algorithm>
#include <cmath>

void RoundedBands::setWidth(qreal width)
{
    if (m_width == width)
        return;
    m_width = width;
    update();
}

void RoundedBands::setHeight(qreal height)
{
    if (m_height == height)
        return;
    m_height = height;
    update();
}

void RoundedBands::setRadius(qreal radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    update();
}

void RoundedBands::update()
{
    m_bands = cut(m_width, m_height, m_radius);
    emit bandsChanged();
}

QList<QRectF> RoundedBands::cut(qreal width, qreal height, qreal radius)
{
    if (width <= 0 || height <= 0)
        return {};
    // As a rectangle draws it: no corner rounder than half the shorter side.
    radius = std::clamp(radius, qreal(0), std::min(width, height) / 2);

    // How far each corner row starts in from the side, down to the first row that starts at it.
    QList<qreal> insets;
    for (int row = 0; row < int(std::ceil(radius)); ++row) {
        const qreal dy = radius - (row + 0.5);
        const qreal inset = std::ceil(radius - std::sqrt(std::max(qreal(0), radius * radius - dy * dy)) - 0.5);
        if (inset <= 0)
            break;
        insets.append(inset);
    }

    const int rows = int(insets.size());
    QList<QRectF> bands;
    for (int row = 0; row < rows; ++row)
        bands.append(QRectF(insets[row], row, width - 2 * insets[row], 1));
    bands.append(QRectF(0, rows, width, height - 2 * rows));
    for (int row = rows - 1; row >= 0; --row)
        bands.append(QRectF(insets[row], height - row - 1, width - 2 * insets[row], 1));
    return bands;
}
