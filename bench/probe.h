// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QString>

#include <array>
#include <atomic>
#include <functional>

class FrameClock;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;
class QUrl;

// What the desk's benchmark probes share: one clock, the process's own start, its memory, the
// frames a window swaps, and real mouse taps. Results go to stdout as "result KEY VALUE" and
// "sample KEY VALUE" lines for the bench driver.
namespace Probe {

// Nanoseconds on the clock the kernel stamps process starts with (CLOCK_BOOTTIME).
qint64 nowNs();

// The CPU time this process has used so far, all its threads together, in nanoseconds.
qint64 cpuNs();

// When this process was started, from /proc/self/stat, on the same clock (10 ms ticks).
qint64 processStartNs();

struct Memory
{
    qint64 rssKiB = 0;
    qint64 pssKiB = 0;
};
// The resident and proportional set sizes, from /proc/self/smaps_rollup.
Memory memory();

void result(const QString &key, double value);
void sample(const QString &key, double value);
void info(const QString &key, const QString &value);

// What the driver asks a probe to do.
struct Options
{
    // "run": first frame, (hand-over,) memory and taps; "soak": the app's long selection run;
    // "paste": the app's reply field pasted into and emptied again and again.
    QString scenario = QStringLiteral("run");
    int taps = 30;
    // The app's splash delay for this run, in milliseconds.
    int delayMs = 5000;
    // Ends the process at its first swapped frame (for instruction counts).
    bool exitAtFirstFrame = false;
    // Whether the window is resized as by a drag of its edge (where the platform lets a program
    // size its window).
    bool resize = false;
    // Whether the paste soak's text is already on the clipboard, held by another program.
    bool clipboardHeldElsewhere = false;
};
Options parseOptions(int argc, char *argv[]);

// Puts a frame clock on a window that has not shown a frame yet; returns null without a window.
// With --exit-at-first-frame the process ends as soon as its first frame is swapped.
FrameClock *watchWindow(QQuickWindow *window, const Options &options);

// Loads the window at `url` and puts a frame clock on it from its very first frame; returns the
// clock, or null when no window was made. With --exit-at-first-frame the process ends as soon
// as that frame is swapped.
FrameClock *loadWindow(QQmlApplicationEngine &engine, const QUrl &url, const Options &options);

// Reports the first frame's time since process start.
void reportFirstFrame(const FrameClock &clock, qint64 startNs);

// Taps alternately at each target (an item and a point in it) and reports, per tap, the time from
// the release to the swap of the first frame that shows its effect, as samples named `key`.
struct Target
{
    QQuickItem *item;
    QPointF at{-1, -1};
};
void measureTaps(QQuickWindow *window, FrameClock &clock, const QList<Target> &targets, int taps,
                 const QString &key);

// Resizes the window as a drag of its right edge does, from 1920 to 1000 logical pixels wide and
// back in 40 steps, and reports, per step, the time from the size change to the swap of the first
// frame drawn at the new size, as samples named `key`.
void measureResize(QQuickWindow *window, FrameClock &clock, const QString &key);

// Reports the memory as it is now, as rss_kib and pss_kib.
void reportMemory();

// Runs the event loop for `ms` milliseconds, without sleeping, so every frame is still drawn.
void spin(int ms);

// Reports, as `key`, the share of one core in percent that the process uses from `fromNs` to
// `toNs` (on nowNs()'s clock, both ahead), running the event loop until then without waking it
// for anything of its own.
void reportCpuShare(const QString &key, qint64 fromNs, qint64 toNs);

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it holds.
bool spinUntil(const std::function<bool()> &done, int timeoutMs);

// Whether anything under `root` that loads, as a picture or a loader does, is still loading: its
// `status` is its Status enumeration's Loading.
bool loading(QQuickItem *root);

} // namespace Probe

// Stamps every frame the window swaps. State changed on the GUI thread is marked with a number;
// a frame synchronised after the mark carries it, so the time a change reached the screen is
// the swap of the first frame that carries its mark.
class FrameClock : public QObject
{
    Q_OBJECT

public:
    explicit FrameClock(QQuickWindow *window);

    QQuickWindow *window() const { return m_window; }

    // Marks the scene's state as of now; returns the mark.
    int mark();

    // Swap time of the first frame carrying `mark`, or 0 while none has been swapped.
    qint64 swapOf(int mark) const;
    qint64 firstSwapNs() const;
    int swapCount() const;

    // Runs the event loop until a frame carrying `mark` is swapped; returns its swap time, or 0
    // after `timeoutMs`.
    qint64 waitForSwap(int mark, int timeoutMs = 5000);

    // Called on the GUI thread before each frame is synchronised; a frame is only counted as
    // carrying a mark when this returns true for it (e.g. "the whole main screen is ready").
    void setFrameGate(std::function<bool()> gate) { m_gate = std::move(gate); }

Q_SIGNALS:
    void swapped();

private:
    void onAfterAnimating();
    void onBeforeSynchronizing();
    void onFrameSwapped();

    QQuickWindow *m_window;
    std::function<bool()> m_gate;
    std::atomic<int> m_mark{0};
    std::atomic<int> m_gateMark{0}; // the mark as of the last frame the gate let through
    int m_syncedMark = 0;           // render side: the mark of the frame being drawn
    mutable QMutex m_mutex;
    // (mark, swap time) of the latest frames; fixed, so a long soak does not grow the probe.
    static constexpr int kept = 256;
    std::array<std::pair<int, qint64>, kept> m_swaps{};
    int m_swapCount = 0;
    qint64 m_firstSwap = 0;
};
