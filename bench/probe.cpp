// SPDX-License-Identifier: MIT
#include "probe.h"

#include "deskitems.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <unistd.h>

// Measures a Qt Quick window from inside its own process and prints the figures as lines on
// stdout. A FrameClock, owned by its window, ties GUI changes to frames: mark() numbers the state,
// the slot run before synchronising copies that number to the render side, and the swap slot
// stores it with a timestamp. The tap and resize measurements change something, take a mark, then
// run the event loop in waitForSwap() until a frame carrying it is swapped. The order matters,
// since a mark taken before the change could be matched by a frame without it.
qint64 Probe::nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

qint64 Probe::cpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

qint64 Probe::processStartNs()
{
    QFile file(QStringLiteral("/proc/self/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    // The command name may hold spaces; the fields after it are counted from its closing ")".
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // Field 22 of the line, start time in clock ticks since boot, is the 20th after the name.
    const qint64 ticks = fields.value(19).toLongLong();
    // At 100 ticks per second a tick is 10,000,000 ns, so 12,345 ticks become 123.45 s after boot.
    return ticks * (1'000'000'000 / sysconf(_SC_CLK_TCK));
}

Probe::Memory Probe::memory()
{
    Memory memory;
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return memory;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        // simplified() collapses the column padding, so "Rss:    1234 kB" splits into "Rss:",
        // "1234" and "kB".
        const QStringList parts = line.simplified().split(u' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == u"Rss:")
            memory.rssKiB = parts[1].toLongLong();
        else if (parts[0] == u"Pss:")
            memory.pssKiB = parts[1].toLongLong();
    }
    return memory;
}

void Probe::result(const QString &key, double value)
{
    std::printf("result %s %.6f\n", qPrintable(key), value);
    std::fflush(stdout);
}

void Probe::sample(const QString &key, double value)
{
    // Not flushed here, unlike result(): measureTaps() and measureResize() flush once after their
    // loops, and the flush in info() covers an early return.
    std::printf("sample %s %.6f\n", qPrintable(key), value);
}

void Probe::info(const QString &key, const QString &value)
{
    std::printf("info %s %s\n", qPrintable(key), qPrintable(value));
    std::fflush(stdout);
}

Probe::Options Probe::parseOptions(int argc, char *argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // An option given last without its value reads an empty one, which toInt() turns into 0,
        // as it does text that is no number. Unknown arguments are skipped.
        const QByteArray next = i + 1 < argc ? QByteArray(argv[i + 1]) : QByteArray();
        if (arg == "--scenario")
            options.scenario = QString::fromLatin1(next), ++i;
        else if (arg == "--taps")
            options.taps = next.toInt(), ++i;
        else if (arg == "--delay")
            options.delayMs = next.toInt(), ++i;
        else if (arg == "--exit-at-first-frame")
            options.exitAtFirstFrame = true;
        else if (arg == "--resize")
            options.resize = true;
        else if (arg == "--clipboard-held-elsewhere")
            options.clipboardHeldElsewhere = true;
    }
    return options;
}

FrameClock *Probe::watchWindow(QQuickWindow *window, const Options &options)
{
    if (!window)
        return nullptr;
    if (options.exitAtFirstFrame) {
        // _exit() runs no destructors and does not flush stdio, hence the explicit flush. This is
        // connected before the FrameClock's own slots, so the process ends before the clock
        // records that frame.
        const auto exitNow = [] {
            std::fflush(stdout);
            _exit(0);
        };
        QObject::connect(window, &QQuickWindow::frameSwapped, window, exitNow, Qt::DirectConnection);
    }
    return new FrameClock(window);
}

FrameClock *Probe::loadWindow(QQmlApplicationEngine &engine, const QUrl &url, const Options &options)
{
    FrameClock *clock = nullptr;
    const auto attach = [&](QObject *object) {
        // Only the first window gets a clock. A failed load announces a null object, which leaves
        // the clock null.
        if (!clock)
            clock = watchWindow(qobject_cast<QQuickWindow *>(object), options);
    };
    // The window is made inside load(); its clock has to be on it before it shows.
    const auto connection = QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, attach);
    engine.load(url);
    // The lambda refers to locals of this function, so it must not stay connected after the
    // return.
    QObject::disconnect(connection);
    return clock;
}

void Probe::reportFirstFrame(const FrameClock &clock, qint64 startNs)
{
    result(QStringLiteral("first_frame_ms"), double(clock.firstSwapNs() - startNs) / 1e6);
}

void Probe::measureTaps(QQuickWindow *window, FrameClock &clock, const QList<Target> &targets, int taps,
                        const QString &key)
{
    for (int i = 0; i < taps; ++i) {
        const Target &target = targets.at(i % targets.size());
        DeskItems::press(window, target.item, target.at);
        // A short, real tap: the press is drawn before the finger lifts.
        spin(20);
        // Read before the release is delivered, so the time spent in the item's own handlers
        // counts towards the sample.
        const qint64 released = nowNs();
        DeskItems::release(window, target.item, target.at);
        const int mark = clock.mark();
        const qint64 shown = clock.waitForSwap(mark);
        if (!shown) {
            info(QStringLiteral("error"), QStringLiteral("no frame after tap %1").arg(i));
            return;
        }
        sample(key, double(shown - released) / 1e6);
        spin(10);
    }
    std::fflush(stdout);
}

void Probe::measureResize(QQuickWindow *window, FrameClock &clock, const QString &key)
{
    constexpr int widest = 1920;
    constexpr int narrowest = 1000;
    constexpr int steps = 40;
    const int height = window->height();
    const auto resizeTo = [&](int width) {
        // Only a frame of the new size counts: on X11 the window takes it when the server says so.
        clock.setFrameGate([window, width] { return window->width() == width; });
        window->resize(width, height);
        return clock.waitForSwap(clock.mark());
    };
    resizeTo(widest);
    spin(200);
    for (int step = 1; step <= steps; ++step) {
        const int along = std::min(step, steps - step);
        // Each step moves 920 / 20 = 46 pixels: step 1 asks for 1874, step 20 for 1000, step 21
        // for 1046 and step 40 for 1920 again. Multiplying before dividing keeps the integer
        // result exact.
        const int width = widest - (widest - narrowest) * along / (steps / 2);
        const qint64 asked = nowNs();
        const qint64 shown = resizeTo(width);
        if (!shown) {
            info(QStringLiteral("error"), QStringLiteral("no frame %1 wide").arg(width));
            break;
        }
        sample(key, double(shown - asked) / 1e6);
        // A drag moves on about once a frame.
        spin(10);
    }
    // Reached after a failed step too, because the loop breaks instead of returning. A gate left
    // in place would hold back later marks whenever the window had another width.
    clock.setFrameGate({});
    std::fflush(stdout);
}

void Probe::reportMemory()
{
    const Memory now = memory();
    result(QStringLiteral("rss_kib"), double(now.rssKiB));
    result(QStringLiteral("pss_kib"), double(now.pssKiB));
}

void Probe::spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Probe::reportCpuShare(const QString &key, qint64 fromNs, qint64 toNs)
{
    // A moment already past gives 0, so its timer fires as soon as the loop runs.
    const auto msFromNow = [](qint64 atNs) { return int(std::max<qint64>(0, (atNs - nowNs()) / 1'000'000)); };
    qint64 cpuAtStart = 0;
    QEventLoop loop;
    QTimer::singleShot(msFromNow(fromNs), Qt::PreciseTimer, &loop, [&] { cpuAtStart = cpuNs(); });
    QTimer::singleShot(msFromNow(toNs), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    // 90 ms of CPU time within a 3 s span gives 3 percent; with several busy threads the figure
    // can pass 100.
    result(key, 100.0 * double(cpuNs() - cpuAtStart) / double(toNs - fromNs));
}

bool Probe::spinUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the time limit, so one that already holds returns without
    // running the loop, and it is tested once more after the last turn.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool Probe::loading(QQuickItem *root)
{
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        const QMetaObject *meta = item->metaObject();
        const int status = meta->indexOfEnumerator("Status");
        // Looked up by name, as each type has its own enumeration. Both a missing Status and a
        // Status without Loading end as -1, and such an item is passed over while its children are
        // still searched.
        const int loadingValue = status < 0 ? -1 : meta->enumerator(status).keyToValue("Loading");
        if (loadingValue >= 0 && item->property("status").toInt() == loadingValue)
            return true;
        pending.append(item->childItems());
    }
    return false;
}

FrameClock::FrameClock(QQuickWindow *window)
    : QObject(window)
    , m_window(window)
{
    // Direct connections run each slot in the emitting thread at that very moment. With a threaded
    // render loop, queued ones would reach the GUI thread late, when the mark may have moved on.
    connect(window, &QQuickWindow::afterAnimating, this, &FrameClock::onAfterAnimating, Qt::DirectConnection);
    connect(window, &QQuickWindow::beforeSynchronizing, this, &FrameClock::onBeforeSynchronizing,
            Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &FrameClock::onFrameSwapped, Qt::DirectConnection);
}

int FrameClock::mark()
{
    const int next = m_mark.load() + 1;
    m_mark.store(next);
    // Requests a frame, since a scene at rest might otherwise draw none to carry the mark. Marks
    // start at 1; 0 stands for a frame from before the first one.
    m_window->update();
    return next;
}

void FrameClock::onAfterAnimating()
{
    // GUI thread, before the frame's polish and synchronisation.
    if (!m_gate || m_gate())
        m_gateMark.store(m_mark.load());
}

void FrameClock::onBeforeSynchronizing()
{
    // The GUI thread is blocked while the scene is synchronised, so the mark is the scene's.
    m_syncedMark = m_gateMark.load();
}

void FrameClock::onFrameSwapped()
{
    const qint64 now = Probe::nowNs();
    {
        QMutexLocker lock(&m_mutex);
        if (m_swapCount == 0)
            m_firstSwap = now;
        // A ring of 256 entries: swap number 300, counted from 0, goes to slot 44 and replaces
        // swap 44. The lock is needed because the GUI thread may be reading while the render
        // thread writes.
        m_swaps[m_swapCount % kept] = {m_syncedMark, now};
        ++m_swapCount;
    }
    // Sent after the entry is stored, so a waiter woken on the GUI thread finds this frame in
    // swapOf().
    QMetaObject::invokeMethod(this, &FrameClock::swapped, Qt::QueuedConnection);
}

qint64 FrameClock::swapOf(int mark) const
{
    QMutexLocker lock(&m_mutex);
    // Marks grow with time, so the earliest kept frame carrying one is the first that did.
    for (int i = std::max(0, m_swapCount - kept); i < m_swapCount; ++i) {
        const auto &[carried, at] = m_swaps[i % kept];
        // Not an equality test, because several marks can fall before one frame: after marks 5 and
        // 6 the frame carries 6, and it shows the state of 5 as well.
        if (carried >= mark)
            return at;
    }
    return 0;
}

qint64 FrameClock::firstSwapNs() const
{
    QMutexLocker lock(&m_mutex);
    return m_firstSwap;
}

int FrameClock::swapCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_swapCount;
}

qint64 FrameClock::waitForSwap(int mark, int timeoutMs)
{
    // The frame may have been swapped already. One swapped between this check and the connection
    // below is not missed either: its queued signal is delivered only once the loop runs.
    if (const qint64 at = swapOf(mark))
        return at;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &FrameClock::swapped, &loop, [&] {
        if (swapOf(mark))
            loop.quit();
        else
            m_window->update(); // the gate may be waiting for something else to finish
    });
    timeout.start(timeoutMs);
    loop.exec();
    return swapOf(mark);
}
