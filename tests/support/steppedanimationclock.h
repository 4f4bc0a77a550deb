// SPDX-License-Identifier: MIT
#pragma once

#include <QAnimationDriver>

// Time as animations see it, moved on only by the test: installed for its life, so a moment in an
// animation is reached exactly, however busy the machine.
class SteppedAnimationClock : public QAnimationDriver
{
public:
    SteppedAnimationClock() { install(); }
    ~SteppedAnimationClock() override { uninstall(); }
    qint64 elapsed() const override { return m_elapsed; }
    // By default one frame of a 60 Hz screen.
    void step(int milliseconds = 16)
    {
        m_elapsed += milliseconds;
        advance();
    }

private:
    qint64 m_elapsed = 0;
};
