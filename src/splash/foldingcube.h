// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QVariantAnimation>

// The splash's loading indicator: four squares, arranged as a diamond, that unfold and fold
// away one after another, once per cycle. Painted, so every scene-graph backend draws it alike.
class FoldingCube : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    // Length of one full cycle, in milliseconds.
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged FINAL)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged FINAL)
    // Position within the current cycle, from 0 to 1.
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged FINAL)

public:
    static constexpr int cubeCount = 4;

    explicit FoldingCube(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int duration() const { return m_duration; }
    void setDuration(int milliseconds);
    bool isRunning() const { return m_running; }
    void setRunning(bool running);
    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);

    // How far cube `index` is unfolded at `progress` (0 hidden, 1 whole) along its two axes,
    // and its opacity.
    struct CubeState
    {
        qreal scaleX;
        qreal scaleY;
        qreal opacity;
    };
    static CubeState cubeState(int index, qreal progress);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();
    void durationChanged();
    void runningChanged();
    void progressChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void updateAnimation();

    QColor m_color = Qt::black;
    int m_duration = 2400;
    bool m_running = true;
    qreal m_progress = 0;
    QVariantAnimation m_animation;
};
