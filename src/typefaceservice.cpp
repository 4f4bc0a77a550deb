// SPDX-License-Identifier: MIT
#include "typefaceservice.h"

#include <QFontDatabase>
#include <QLoggingCategory>

// Lists the font files bundled in the resources and registers fonts with Qt's application font
// database. A file that fails is logged and skipped, so the others still load.
Q_LOGGING_CATEGORY(lcTypeface, "harrowlane.typeface")

QStringList TypefaceService::bundledFonts()
{
    return {
        QStringLiteral(":/assets/fonts/Poppins-Light.ttf"),
        QStringLiteral(":/assets/fonts/Poppins-Regular.ttf"),
        QStringLiteral(":/assets/fonts/Poppins-Medium.ttf"),
        QStringLiteral(":/assets/fonts/Poppins-SemiBold.ttf"),
        QStringLiteral(":/assets/fonts/Poppins-Bold.ttf"),
        QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"),
    };
}

// Returns how many files were registered; fewer than paths.size() means at least one failed.
int TypefaceService::registerFonts(const QStringList &paths)
{
    int registered = 0;
    for (const QString &path : paths) {
        // Failure is -1, while 0 is a valid font id.
        if (QFontDatabase::addApplicationFont(path) < 0)
            qCWarning(lcTypeface).noquote() << "could not register the font" << path << "- using the default face";
        else
            ++registered;
    }
    return registered;
}
