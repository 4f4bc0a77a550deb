// SPDX-License-Identifier: MIT
#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QEvent>

// Time as animations see it, moved on only by the test: installed for its life, so a moment in an
// animation is reached exactly, however busy the machine.
class SteppedAnimationClock : public QAnimationDriver
{
public:
    SteppedAnimationClock() { install(); }
    ~SteppedAnimationClock() override { uninstall(); }
    // Counted from when the animations last started running, as the animation timer expects.
    qint64 elapsed() const override { return m_elapsed - m_startedAt; }
    // By default one frame of a 60 Hz screen.
    void step(int milliseconds = 16)
    {
        // Animations started since the last step join in first: they are taken on in two queued
        // calls, the second queued by the first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        m_elapsed += milliseconds;
        advance();
    }
    // Frame by frame, with what is pending handled between frames as on screen, until `done`
    // holds; at most `limit` milliseconds on. Whether it came to hold.
    template<typename Condition>
    bool stepUntil(Condition done, int limit = 10'000)
    {
        for (int passed = 0; !done(); passed += 16) {
            if (passed >= limit)
                return false;
            QCoreApplication::processEvents();
            step();
        }
        return true;
    }

protected:
    void start() override
    {
        m_startedAt = m_elapsed;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
    qint64 m_startedAt = 0;
};
