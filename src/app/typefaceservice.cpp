// SPDX-License-Identifier: MIT
#include "app/typefaceservice.h"

#include "app/logging.h"

#include <QFontDatabase>
#include <QResource>

QStringList TypefaceService::bundledFonts()
{
    return {
        QStringLiteral(":/assets/fonts/Poppins-Light.ttf"),
        QStringLiteral(":/assets/fonts/Poppins-Regular.ttf"),
        QStringLiteral(":/assets/fonts/Poppins-Medium.ttf"),
        QStringLiteral(":/assets/fonts/Poppins-Bold.ttf"),
        QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"),
    };
}

namespace {

// A face compiled into the binary uncompressed is read where it lies: registering it by path
// would copy the whole file onto the heap for the rest of the run, where the font engines only
// ever read a few of its tables.
int registerFont(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.size() > 0) {
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    }
    return QFontDatabase::addApplicationFont(path);
}

} // namespace

int TypefaceService::registerFonts(const QStringList &paths)
{
    int registered = 0;
    for (const QString &path : paths) {
        if (registerFont(path) < 0)
            qCWarning(lcTypeface).noquote() << "could not register the font" << path << "- using the default face";
        else
            ++registered;
    }
    return registered;
}
