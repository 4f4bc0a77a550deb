// SPDX-License-Identifier: MIT
#include "theme/materialicons.h"

#include "app/logging.h"


#include <array>
#include <utility>

namespace {

// Looks up icon names by scanning a small fixed table and returns the match as a one-character
// string. A name has to have a row here before a view can show it.
constexpr std::array<std::pair<std::u16string_view, char16_t>, 6> glyphs{{
    {u"attach_file", 0xe226},
    {u"check_circle", 0xe86c},
    {u"lock", 0xe897},
    {u"more_vert", 0xe5d4},
    {u"now_widgets", 0xe1bd},
    {u"print", 0xe8ad},
}};

} // namespace

QString MaterialIcons::family()
{
    return QStringLiteral("Material Icons");
}

QString MaterialIcons::glyphFor(QStringView name)
{
    if (name.isEmpty())
        return {};
    // Each code point in the table fits one UTF-16 unit, so a single QChar holds it.
    for (const auto &[iconName, codePoint] : glyphs) {
        if (name == QStringView(iconName))
            return QString(QChar(codePoint));
    }
    qCWarning(lcIcons) << "no glyph for icon" << name;
    return {};
}
