// SPDX-License-Identifier: MIT
#include "notices/snackbarmessenger.h"
#include "steppedanimationclock.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The notice queue: every request is shown, one after another, and none is dropped or replaced.
class TestSnackBarMessenger : public QObject
{
    Q_OBJECT

    using Phase = SnackBarMessenger::Phase;

private Q_SLOTS:
    // A notice enters for a quarter second, stays four seconds, the Material display time, and
    // leaves for a quarter second, on the clock the view's transitions run on.
    void oneNoticeGoesThroughItsPhases()
    {
        SteppedAnimationClock clock;
        SnackBarMessenger messenger;
        QList<Phase> phases;
        connect(&messenger, &SnackBarMessenger::phaseChanged, this, [&] { phases.append(messenger.phase()); });

        messenger.show(u"Admin Access Only"_s);
        QCOMPARE(messenger.phase(), SnackBarMessenger::Entering);
        QCOMPARE(messenger.text(), u"Admin Access Only");
        // Each phase lasts its time to within a frame.
        const QList<std::pair<Phase, int>> timeline{
            {SnackBarMessenger::Entering, 250}, {SnackBarMessenger::Shown, 4000}, {SnackBarMessenger::Leaving, 250}};
        for (const auto &[phase, lasts] : timeline) {
            QCOMPARE(messenger.phase(), phase);
            clock.step(lasts - 16);
            QCOMPARE(messenger.phase(), phase);
            QVERIFY(clock.stepUntil([&] { return messenger.phase() != phase; }, 32));
        }
        QCOMPARE(messenger.phase(), SnackBarMessenger::Hidden);
        QCOMPARE(phases, (QList<Phase>{SnackBarMessenger::Entering, SnackBarMessenger::Shown,
                                       SnackBarMessenger::Leaving, SnackBarMessenger::Hidden}));
    }

    // Notices requested while one shows wait their turn, in order.
    void queuedInTurn()
    {
        SteppedAnimationClock clock;
        SnackBarMessenger messenger;
        QStringList shown;
        connect(&messenger, &SnackBarMessenger::phaseChanged, this, [&] {
            if (messenger.phase() == SnackBarMessenger::Entering)
                shown.append(messenger.text());
        });

        messenger.show(u"first"_s);
        messenger.show(u"second"_s);
        messenger.show(u"third"_s);
        QCOMPARE(shown, QStringList{u"first"_s});
        QCOMPARE(messenger.text(), u"first"); // not replaced

        // The queue is empty once the last has left: nothing follows it.
        QVERIFY(clock.stepUntil([&] { return messenger.phase() == SnackBarMessenger::Hidden; }, 3 * 4500 + 100));
        QCOMPARE(shown, (QStringList{u"first"_s, u"second"_s, u"third"_s}));
    }

    // A notice requested while the last one leaves follows it.
    void requestedWhileLeaving()
    {
        SteppedAnimationClock clock;
        SnackBarMessenger messenger;
        messenger.show(u"first"_s);
        QVERIFY(clock.stepUntil([&] { return messenger.phase() == SnackBarMessenger::Leaving; }));
        messenger.show(u"second"_s);
        QCOMPARE(messenger.text(), u"first");
        QVERIFY(clock.stepUntil([&] { return messenger.text() == u"second"; }, 300));
        QCOMPARE(messenger.phase(), SnackBarMessenger::Entering);
    }
};

QTEST_GUILESS_MAIN(TestSnackBarMessenger)
#include "tst_snackbarmessenger.moc"
