// SPDX-License-Identifier: MIT
#include "images/bundlediconengine.h"

#include "images/pictureprovider.h"

#include <QPainter>

#include <algorithm>

// Keeps a list of file names ordered by width and decodes one only when a pixmap is wanted.
// paint() turns its rectangle into device pixels and calls pixmap(), which takes the file from
// bestFor() and the final size from actualSize(); both work from the same list, so the size
// reported is the size delivered. Adding a size already held replaces its file name.
void BundledIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode, QIcon::State)
{
    if (fileName.isEmpty() || size.isEmpty())
        return;
    // Stops at the first entry at least as wide, which is also the insertion point: 32 added to 16
    // and 48 goes before 48.
    const auto at = std::find_if(m_drawn.begin(), m_drawn.end(), [&](const Drawn &drawn) {
        return drawn.size.width() >= size.width();
    });
    if (at != m_drawn.end() && at->size == size)
        at->fileName = fileName;
    else
        m_drawn.insert(at, {size, fileName});
}

QList<QSize> BundledIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const Drawn &drawn : std::as_const(m_drawn))
        sizes.append(drawn.size);
    return sizes;
}

const BundledIconEngine::Drawn *BundledIconEngine::bestFor(const QSize &size) const
{
    if (m_drawn.isEmpty())
        return nullptr;
    // Growing order makes the first entry that covers both sides the closest: with 16, 32 and 48
    // drawn, 24 gets 32, and 64 falls through to 48.
    for (const Drawn &drawn : m_drawn) {
        if (drawn.size.width() >= size.width() && drawn.size.height() >= size.height())
            return &drawn;
    }
    return &m_drawn.last();
}

QSize BundledIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const Drawn *drawn = bestFor(size);
    if (!drawn)
        return {};
    // Scaled down to fit, never enlarged, as icons are.
    if (drawn->size.width() > size.width() || drawn->size.height() > size.height())
        return drawn->size.scaled(size, Qt::KeepAspectRatio);
    return drawn->size;
}

QPixmap BundledIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const Drawn *drawn = bestFor(size);
    if (!drawn || size.isEmpty())
        return {};
    // Read as the desk's pictures are; a file that is gone or broken is reported there.
    const QImage image = PictureProvider::read(drawn->fileName, {});
    if (image.isNull())
        return {};
    // Scaled with its colours premultiplied, as a drawn icon size always was.
    QPixmap drawnSize = QPixmap::fromImage(image);
    const QSize wanted = actualSize(size, mode, state);
    // The proportions were settled in actualSize(), so the aspect ratio can be ignored here.
    if (wanted != drawnSize.size())
        drawnSize = drawnSize.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return drawnSize;
}

void BundledIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    if (drawn.isNull())
        return;
    // Back to logical units: a 16 x 16 rectangle at ratio 2 fetches 32 x 32 pixels and shows them
    // over 16 x 16, centred if the icon is smaller.
    QSize shown = drawn.size() / ratio;
    painter->drawPixmap(QRect(rect.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), drawn);
}

QIconEngine *BundledIconEngine::clone() const
{
    return new BundledIconEngine(*this);
}

QString BundledIconEngine::key() const
{
    return QStringLiteral("BundledIconEngine");
}

bool BundledIconEngine::isNull()
{
    return m_drawn.isEmpty();
}
