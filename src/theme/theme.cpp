// SPDX-License-Identifier: MIT
#include "theme/theme.h"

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

// A style on the type of `role` (body medium, which plain text takes, by default) at the given
// size and weight, in `color`.
TextStyle styled(int pixelSize, QFont::Weight weight, const QColor &color, Theme::TextRole role = Theme::BodyMedium)
{
    QFont font = Theme::fontFor(role);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return {font, color};
}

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

TextStyle Theme::body()
{
    return {bodyMediumFont(), textColorFor(BodyMedium)};
}

TextStyle Theme::heading()
{
    return styled(13, QFont::Bold, ink());
}

TextStyle Theme::headerDetail()
{
    return styled(13, QFont::Normal, black38());
}

TextStyle Theme::cardCaption()
{
    return styled(12, QFont::Normal, black38());
}

TextStyle Theme::cardNumber()
{
    return styled(13, QFont::Normal, black38());
}

TextStyle Theme::cardTitle()
{
    return styled(13, QFont::Bold, navy());
}

TextStyle Theme::cardDetail()
{
    return styled(12, QFont::Normal, black54());
}

TextStyle Theme::detailLabel()
{
    return styled(12, QFont::Normal, black54());
}

TextStyle Theme::detailValue()
{
    return styled(12, QFont::Normal, ink());
}

TextStyle Theme::contactValue()
{
    return styled(12, QFont::Normal, accentBlue());
}

TextStyle Theme::actionBarLabel()
{
    return styled(13, QFont::Normal, white());
}

TextStyle Theme::confirmLabel()
{
    return styled(10, labelLargeFont().weight(), green(), LabelLarge);
}

TextStyle Theme::rejectLabel()
{
    return styled(10, labelLargeFont().weight(), red(), LabelLarge);
}

TextStyle Theme::buttonLabel()
{
    // The Material accent, which the desk sets to its own blue.
    return {labelLargeFont(), accentBlue()};
}

TextStyle Theme::paidLabel()
{
    return styled(12, labelLargeFont().weight(), accentBlue(), LabelLarge);
}

TextStyle Theme::avatarLetter()
{
    return styled(13, QFont::Normal, navy());
}

TextStyle Theme::emailText()
{
    return styled(12, QFont::Normal, black54());
}

TextStyle Theme::replyText()
{
    return {titleMediumFont(), textColorFor(TitleMedium)};
}

TextStyle Theme::replyHint()
{
    return styled(13, QFont::Normal, black54());
}

TextStyle Theme::sendLabel()
{
    return styled(12, QFont::Normal, white());
}

TextStyle Theme::menuUserName()
{
    return styled(17, QFont::Normal, white());
}

TextStyle Theme::menuCompany()
{
    return styled(10, QFont::Normal, white());
}

TextStyle Theme::menuEntry()
{
    return styled(14, QFont::Normal, white54());
}

TextStyle Theme::currentMenuEntry()
{
    return styled(14, QFont::Normal, navy());
}

TextStyle Theme::noticeText()
{
    return styled(20, QFont::Normal, white());
}
