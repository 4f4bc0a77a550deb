// SPDX-License-Identifier: MIT
#include "notices/snackbarmessenger.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The notice queue: every request is shown, one after another, and none is dropped or replaced.
class TestSnackBarMessenger : public QObject
{
    Q_OBJECT

    using Phase = SnackBarMessenger::Phase;

private Q_SLOTS:
    void oneNoticeGoesThroughItsPhases()
    {
        SnackBarMessenger messenger;
        QCOMPARE(messenger.displayDuration(), 4000);
        messenger.setDisplayDuration(100);
        QList<Phase> phases;
        connect(&messenger, &SnackBarMessenger::phaseChanged, this, [&] { phases.append(messenger.phase()); });

        messenger.show(u"Admin Access Only"_s);
        QCOMPARE(messenger.phase(), SnackBarMessenger::Entering);
        QCOMPARE(messenger.text(), u"Admin Access Only");
        QTRY_COMPARE(messenger.phase(), SnackBarMessenger::Hidden);
        QCOMPARE(phases, (QList<Phase>{SnackBarMessenger::Entering, SnackBarMessenger::Shown,
                                       SnackBarMessenger::Leaving, SnackBarMessenger::Hidden}));
    }

    // Notices requested while one shows wait their turn, in order.
    void queuedInTurn()
    {
        SnackBarMessenger messenger;
        messenger.setDisplayDuration(50);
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
        QTRY_COMPARE(messenger.phase(), SnackBarMessenger::Hidden);
        QCOMPARE(shown, (QStringList{u"first"_s, u"second"_s, u"third"_s}));
    }

    // A notice requested while the last one leaves follows it.
    void requestedWhileLeaving()
    {
        SnackBarMessenger messenger;
        messenger.setDisplayDuration(20);
        messenger.show(u"first"_s);
        QTRY_COMPARE(messenger.phase(), SnackBarMessenger::Leaving);
        messenger.show(u"second"_s);
        QCOMPARE(messenger.text(), u"first");
        QTRY_COMPARE(messenger.text(), u"second");
        QCOMPARE(messenger.phase(), SnackBarMessenger::Entering);
    }
};

QTEST_GUILESS_MAIN(TestSnackBarMessenger)
#include "tst_snackbarmessenger.moc"
