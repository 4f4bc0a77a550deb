// SPDX-License-Identifier: MIT
#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

// An icon drawn as PNG files, one per size, that decodes a size only when it is asked for and
// keeps none of them: a window holds its icon for its whole life, while the window system reads
// each size once (X11) or never (offscreen, Wayland). Add each file with its size through
// addFile() before the engine goes into a QIcon: QIcon drops an engine that has nothing yet. A
// request for a size not drawn is answered with the nearest larger drawn size scaled down, or
// the largest drawn size, never enlarged. It looks the same in every mode and state.
class BundledIconEngine : public QIconEngine
{
public:
    BundledIconEngine() = default;

    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    struct Drawn
    {
        QSize size;
        QString fileName;
    };
    // The drawn size to answer a request for `size` with; null when none is drawn.
    const Drawn *bestFor(const QSize &size) const;

    QList<Drawn> m_drawn; // by growing size
};
