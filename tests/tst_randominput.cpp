// SPDX-License-Identifier: MIT
#include "qmlfixture.h"
#include "splash/handover.h"
#include "theme/theme.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <deque>

using namespace Qt::StringLiterals;

// A user gone wild: the whole desk, from the splash on, under thousands of random clicks, double
// clicks, edge drags, wheel turns, typed text, key presses and window resizes. Every few events
// the desk must still show one selected booking and that booking's details.
//
// The seed is printed; HARROWLANE_SEED=<seed> replays a run event for event.
class TestRandomInput : public QObject
{
    Q_OBJECT

    static constexpr int eventCount = 5000;
    static constexpr int checkEvery = 8;
    static constexpr int pixelCheckEvery = 250;

    QmlFixture *m_fixture = nullptr;
    QRandomGenerator m_random;
    quint32 m_seed = 0;
    std::deque<QString> m_recent; // the last events, for the failure report
    // What the run went through, so that a run which never reached the desk's states fails.
    QSet<int> m_selectedSeen;
    int m_cardsProbed = 0;
    int m_drawerSeenOpen = 0;

    QQuickWindow *window() const { return m_fixture->window(); }

    int bounded(int lowest, int highest) { return m_random.bounded(lowest, highest + 1); }
    bool chance(int percent) { return bounded(1, 100) <= percent; }

    void note(const QString &event)
    {
        m_recent.push_back(event);
        if (m_recent.size() > 12)
            m_recent.pop_front();
    }

    QString replayHint(int eventIndex) const
    {
        QStringList lines{u"seed %1, event %2 (replay with HARROWLANE_SEED=%1); the last events:"_s.arg(m_seed).arg(eventIndex)};
        for (const QString &event : m_recent)
            lines << u"  "_s + event;
        return lines.join(u'\n');
    }

    QPoint randomPoint()
    {
        return {bounded(0, window()->width() - 1), bounded(0, window()->height() - 1)};
    }

    // Text as people paste it: words, long runs, other scripts, emoji, control characters and
    // broken UTF-16.
    QString randomText()
    {
        static const QStringList pieces{
            u"Hello"_s, u"See you in March"_s, u" "_s, u"Grüße aus Köln"_s, u"Ærøskøbing"_s, u"東京都渋谷区"_s,
            u"مرحبا بكم"_s, u"שלום"_s, u"Привет"_s, u"🏠🔑✨"_s, u"👩‍👩‍👧‍👦"_s, u"e\u0301\u0302\u0303"_s,
            u"\u200b\u200e\u202e"_s, u"\t"_s, u"\n"_s, u"\r"_s, u"\x01\x1b\x7f"_s, u"%s%n{0}<b>&amp;"_s,
            QString(QChar(0xD83D)), QString(QChar(0xDC4D)), QString(QChar(0xFFFF)), QString(QChar(0)),
        };
        QString text;
        const int kind = bounded(0, 9);
        if (kind == 0) {
            // A long run, past any field's width.
            const QString unit = pieces.at(bounded(0, int(pieces.size()) - 1));
            while (text.size() < 400)
                text += unit;
        } else {
            for (int i = bounded(1, 4); i > 0; --i)
                text += pieces.at(bounded(0, int(pieces.size()) - 1));
        }
        return text;
    }

    // Key by key; or, as an input method commits a composed run, in one event.
    void typeText(const QString &text, bool oneEvent)
    {
        if (oneEvent) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QCoreApplication::sendEvent(window(), &press);
            return;
        }
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(window(), &press);
            QCoreApplication::sendEvent(window(), &release);
        }
    }

    void wheel(QPoint at, QPoint angleDelta)
    {
        QWheelEvent event(at, window()->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window(), &event);
    }

    // One random event, anywhere in the window.
    void sendRandomEvent()
    {
        QQuickWindow *w = window();
        const int kind = bounded(0, 99);
        if (kind < 33) {
            const QPoint at = randomPoint();
            note(u"click at %1,%2"_s.arg(at.x()).arg(at.y()));
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
        } else if (kind < 39) {
            const QPoint at = randomPoint();
            note(u"double click at %1,%2"_s.arg(at.x()).arg(at.y()));
            QTest::mouseDClick(w, Qt::LeftButton, {}, at);
        } else if (kind < 44) {
            const int y = bounded(0, w->height() - 1);
            const int to = bounded(0, w->width() - 1);
            note(u"drag from the left edge at y %1 to x %2"_s.arg(y).arg(to));
            QTest::mousePress(w, Qt::LeftButton, {}, {bounded(0, 4), y});
            for (int step = 1; step <= 6; ++step)
                QTest::mouseMove(w, {to * step / 6, y}, 2);
            QTest::mouseRelease(w, Qt::LeftButton, {}, {to, y});
        } else if (kind < 56) {
            const QPoint at = randomPoint();
            const int delta = bounded(-6, 6) * 60;
            note(u"wheel %1 at %2,%3"_s.arg(delta).arg(at.x()).arg(at.y()));
            wheel(at, {0, delta});
        } else if (kind < 70) {
            QQuickItem *field = m_fixture->findInWindow(u"replyField"_s);
            const QPoint inField = field ? field->mapToScene({field->width() / 3, field->height() / 2}).toPoint() : QPoint();
            if (field && chance(60) && QRect(QPoint(), w->size()).contains(inField)) {
                note(u"click into the reply field"_s);
                QTest::mouseClick(w, Qt::LeftButton, {}, inField);
            }
            const QString text = randomText();
            const bool oneEvent = text.size() > 20;
            note(u"type %1 characters%2"_s.arg(text.size()).arg(oneEvent ? u" in one event"_s : QString()));
            typeText(text, oneEvent);
        } else if (kind < 95) {
            static const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
                {Qt::Key_Tab, {}}, {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Space, {}}, {Qt::Key_Return, {}},
                {Qt::Key_Enter, {}}, {Qt::Key_Escape, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}},
                {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Home, {}}, {Qt::Key_End, {}},
                {Qt::Key_PageUp, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}},
                {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},
                {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
                {Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier}, {Qt::Key_F10, {}}, {Qt::Key_Menu, {}},
            };
            const auto &[key, modifiers] = keys.at(bounded(0, int(keys.size()) - 1));
            note(u"key %1 with modifiers %2"_s.arg(int(key), 0, 16).arg(int(modifiers), 0, 16));
            QTest::keyClick(w, key, modifiers);
        } else {
            const QSize size(bounded(800, 2560), bounded(600, 1440));
            note(u"resize to %1 x %2"_s.arg(size.width()).arg(size.height()));
            w->resize(size);
            // The layout follows once the window's new size arrives.
            QVERIFY2(QTest::qWaitFor([w, size] { return w->contentItem()->size() == QSizeF(size); }, 1000),
                     "the window never took its new size");
        }
        QCoreApplication::processEvents();
    }

    QList<QQuickItem *> cards() const
    {
        QList<QQuickItem *> found;
        while (QQuickItem *card = m_fixture->findInWindow(u"bookingCard%1"_s.arg(found.size())))
            found.append(card);
        return found;
    }

    // The desk shows exactly one selected booking, and its details are that booking's.
    void verifyInvariants(int eventIndex)
    {
        const QList<QQuickItem *> all = cards();
        QVERIFY2(all.size() > 1, qPrintable(replayHint(eventIndex)));
        QQuickItem *selected = nullptr;
        int selectedCount = 0;
        for (QQuickItem *card : all) {
            if (card->property("selected").toBool()) {
                selected = card;
                ++selectedCount;
            }
        }
        QVERIFY2(selectedCount == 1, qPrintable(u"%1 cards selected; "_s.arg(selectedCount) + replayHint(eventIndex)));
        const int index = int(all.indexOf(selected));
        m_selectedSeen.insert(index);
        if (QObject *drawer = m_fixture->findObjectInWindow(u"sideDrawer"_s); drawer && drawer->property("visible").toBool())
            ++m_drawerSeenOpen;
        QCOMPARE(m_fixture->findObjectInWindow(u"menuController"_s)->property("apartmentIndex").toInt(), index);

        const QString number = selected->property("bookingNumber").toString();
        const QString guest = selected->property("guestName").toString();
        QVERIFY2(m_fixture->findInWindow(u"headerNumber"_s)->property("text").toString() == u'#' + number,
                 qPrintable(replayHint(eventIndex)));
        QVERIFY2(m_fixture->findInWindow(u"guestHeading"_s)->property("text").toString() == guest,
                 qPrintable(replayHint(eventIndex)));
        QVERIFY2(m_fixture->findInWindow(u"greeting"_s)->property("text").toString() == u"Dear "_s + guest,
                 qPrintable(replayHint(eventIndex)));
        QVERIFY2(m_fixture->findInWindow(u"detailPanel"_s)->height() == 630, qPrintable(replayHint(eventIndex)));
    }

    // Where nothing covers a card, its background shows: grey for the selected one, white for
    // the others, and no ink left behind. A card with the keyboard focus wears its focus ink
    // and is left out. The probes are placed anew on each look, in case the layout is still
    // following the last resize.
    void verifyCardColours(int eventIndex)
    {
        QObject *drawer = m_fixture->findObjectInWindow(u"sideDrawer"_s);
        if (drawer && drawer->property("visible").toBool())
            return; // the drawer's scrim dims the cards
        // The pointer rests on the panel's margin, hovering nothing.
        QQuickItem *panel = m_fixture->findInWindow(u"detailPanel"_s);
        QTest::mouseMove(window(), panel->mapToScene({10, panel->height() / 2}).toPoint());

        int probed = 0;
        const auto mismatches = [&] {
            QQuickItem *desk = m_fixture->findInWindow(u"bookingScreen"_s);
            QRectF visible = desk->mapRectToScene(desk->boundingRect());
            if (QQuickItem *snackBar = m_fixture->findInWindow(u"snackBar"_s); snackBar && snackBar->isVisible())
                visible.setBottom(std::min(visible.bottom(), snackBar->mapToScene({0, 0}).y()));
            const QImage frame = m_fixture->grab();
            QStringList wrong;
            probed = 0;
            for (QQuickItem *card : cards()) {
                const QPointF at = DeskItems::cardBackground(card);
                const bool inked = card->property("visualFocus").toBool() || card->property("down").toBool();
                if (inked || !visible.adjusted(1, 1, -1, -1).contains(at))
                    continue;
                ++probed;
                const bool selected = card->property("selected").toBool();
                const QColor seen = QmlFixture::pixel(frame, at);
                // Exactly the selected card is grey, and no ink is left over on any card.
                if (seen != (selected ? Theme::highlightGrey() : Theme::white()))
                    wrong << u"%1 at %2,%3 on the %4 card"_s.arg(seen.name()).arg(at.x()).arg(at.y())
                                 .arg(selected ? u"selected"_s : u"unselected"_s);
            }
            return wrong.join(u", "_s);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(mismatches().isEmpty(), qPrintable(mismatches() + u"; "_s + replayHint(eventIndex)), 3000);
        m_cardsProbed += probed;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::initApplication();
        bool given = false;
        m_seed = qEnvironmentVariable("HARROWLANE_SEED").toUInt(&given);
        if (!given)
            m_seed = QRandomGenerator::global()->generate();
        qInfo().noquote() << "random input seed" << m_seed << "- replay with HARROWLANE_SEED=" + QString::number(m_seed);
    }
    void init() { TestSupport::failOnAnyWarning(); }

    void randomInput()
    {
        QmlFixture fixture(QmlFixture::handingOverAfter(600));
        m_fixture = &fixture;
        const auto forget = qScopeGuard([this] { m_fixture = nullptr; });
        QVERIFY(fixture.showApp({1280, 720}));
        const auto current = [&fixture] { return fixture.currentPage(); };

        // Input on the splash changes nothing about the hand-over. How many events fit in the
        // splash depends on the machine, so they draw from a generator of their own, and the
        // desk's events are the same for a seed whatever the splash took.
        m_random.seed(m_seed ^ 0x5EED5u);
        // One event a frame, as a user's come between the frames the splash's indicator draws.
        QSignalSpy framed(fixture.window(), &QQuickWindow::frameSwapped);
        while (current() && current()->objectName() == u"splashPage") {
            sendRandomEvent();
            framed.wait(1000);
        }
        m_random.seed(m_seed);
        QTRY_COMPARE(current()->objectName(), u"mainRoute");
        QTRY_VERIFY(cards().size() > 1);
        verifyInvariants(0);

        for (int event = 1; event <= eventCount; ++event) {
            sendRandomEvent();
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(replayHint(event)));
            if (event % checkEvery == 0) {
                verifyInvariants(event);
                if (QTest::currentTestFailed())
                    return;
            }
            if (event % pixelCheckEvery == 0) {
                verifyCardColours(event);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        qInfo() << "bookings selected:" << m_selectedSeen.size() << "cards probed:" << m_cardsProbed
                << "checks with the drawer open:" << m_drawerSeenOpen;
        // A run that never moved the selection or never saw a card proved nothing.
        QVERIFY(m_selectedSeen.size() >= 2);
        QVERIFY(m_cardsProbed > 0);
    }
};

QTEST_MAIN(TestRandomInput)
#include "tst_randominput.moc"
