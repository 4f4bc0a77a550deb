// SPDX-License-Identifier: MIT
#include "theme.h"

#include <array>

namespace {

struct RoleMetrics
{
    int pixelSize;
    QFont::Weight weight;
    qreal letterSpacing;
    bool navy; // otherwise the light theme's secondary text colour
};

// The Material type scale in logical pixels; nine roles carry the desk's navy text colour.
constexpr std::array<RoleMetrics, Theme::textRoleCount> roleMetrics{{
    {96, QFont::Light, -1.5, false},  // display large
    {60, QFont::Light, -0.5, false},  // display medium
    {48, QFont::Normal, 0.0, false},  // display small
    {40, QFont::Normal, 0.25, false}, // headline large
    {34, QFont::Normal, 0.25, false}, // headline medium
    {24, QFont::Normal, 0.0, true},   // headline small
    {20, QFont::Medium, 0.15, true},  // title large
    {16, QFont::Normal, 0.15, true},  // title medium
    {14, QFont::Medium, 0.1, true},   // title small
    {16, QFont::Normal, 0.5, true},   // body large
    {14, QFont::Normal, 0.25, true},  // body medium
    {12, QFont::Normal, 0.4, false},  // body small
    {14, QFont::Medium, 1.25, true},  // label large
    {11, QFont::Normal, 1.5, true},   // label medium
    {10, QFont::Normal, 1.5, true},   // label small
}};

} // namespace

QString Theme::fontFamily()
{
    return QStringLiteral("Poppins");
}

QFont Theme::fontFor(TextRole role)
{
    const RoleMetrics &m = roleMetrics.at(static_cast<std::size_t>(role));
    QFont font(fontFamily());
    font.setPixelSize(m.pixelSize);
    font.setWeight(m.weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, m.letterSpacing);
    // Material controls capitalise their labels by default; the desk shows its texts as written.
    font.setCapitalization(QFont::MixedCase);
    return font;
}

QColor Theme::textColorFor(TextRole role)
{
    return roleMetrics.at(static_cast<std::size_t>(role)).navy ? navy() : black54();
}
