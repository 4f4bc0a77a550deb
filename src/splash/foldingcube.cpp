// SPDX-License-Identifier: MIT
#include "splash/foldingcube.h"

#include <QEasingCurve>
#include <QPainter>

#include <cmath>

namespace {

// Each cube trails the one before it by an eighth of the cycle.
constexpr qreal cubeLag = 0.125;
// Within a cube's own cycle: hidden, unfolding, whole, folding away, hidden.
constexpr qreal unfoldStart = 0.10;
constexpr qreal unfoldEnd = 0.25;
constexpr qreal foldStart = 0.75;
constexpr qreal foldEnd = 0.90;

qreal eased(qreal t)
{
    static const QEasingCurve curve(QEasingCurve::InOutSine);
    return curve.valueForProgress(t);
}

} // namespace

FoldingCube::FoldingCube(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(50, 50);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(m_duration);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toReal()); });
}

void FoldingCube::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void FoldingCube::setDuration(int milliseconds)
{
    if (m_duration == milliseconds || milliseconds <= 0)
        return;
    m_duration = milliseconds;
    m_animation.setDuration(milliseconds);
    Q_EMIT durationChanged();
}

void FoldingCube::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    updateAnimation();
    Q_EMIT runningChanged();
}

void FoldingCube::setProgress(qreal progress)
{
    if (qFuzzyCompare(m_progress, progress))
        return;
    m_progress = progress;
    update();
    Q_EMIT progressChanged();
}

FoldingCube::CubeState FoldingCube::cubeState(int index, qreal progress)
{
    qreal t = std::fmod(progress - index * cubeLag, 1.0);
    if (t < 0)
        t += 1.0;

    if (t < unfoldStart || t >= foldEnd)
        return {1, 0, 0};
    if (t < unfoldEnd) {
        const qreal s = eased((t - unfoldStart) / (unfoldEnd - unfoldStart));
        return {1, s, s};
    }
    if (t < foldStart)
        return {1, 1, 1};
    const qreal s = 1 - eased((t - foldStart) / (foldEnd - foldStart));
    return {s, 1, s};
}

void FoldingCube::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    updateAnimation();
}

void FoldingCube::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateAnimation();
}

// Runs only while it can be seen, so a covered or removed splash costs nothing.
void FoldingCube::updateAnimation()
{
    const bool animate = m_running && isComponentComplete() && isVisible() && window();
    if (animate && m_animation.state() != QAbstractAnimation::Running)
        m_animation.start();
    else if (!animate && m_animation.state() == QAbstractAnimation::Running)
        m_animation.stop();
}

void FoldingCube::paint(QPainter *painter)
{
    // The diamond fills the item: its side is the item's side over the square root of two,
    // and each cube is a quarter of it, folding about the diamond's centre.
    const qreal side = std::min(width(), height());
    const qreal quarter = side / std::sqrt(2.0) / 2;
    const QRectF cube(-quarter, -quarter, quarter, quarter);

    painter->setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < cubeCount; ++i) {
        const CubeState state = cubeState(i, m_progress);
        if (state.opacity <= 0)
            continue;
        painter->save();
        painter->translate(width() / 2, height() / 2);
        painter->rotate(45 + 90 * i);
        painter->scale(state.scaleX, state.scaleY);
        painter->setOpacity(state.opacity);
        painter->fillRect(cube, m_color);
        painter->restore();
    }
}
