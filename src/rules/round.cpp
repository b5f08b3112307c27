/*
 * Moves the round between its modes and back to waiting, keeping the practice marks that decide
 * when practice is complete.
 */
#include "rules/round.h"

bool Round::switchMode()
{
    switch (m_mode) {
    case Mode::Practice:
        m_mode = Mode::Blind;
        return false;
    case Mode::Blind:
        m_mode = Mode::Practice;
        return false;
    case Mode::Next:
        // Without clearing, one drop in a later practice would complete it at once.
        clearPlaced();
        m_mode = Mode::Blind;
        return true;
    }
    return false;
}

bool Round::completePractice()
{
    if (!(Placed[1] && Placed[2] && Placed[3] && Placed[4]))
        return false;
    m_mode = Mode::Next;
    return true;
}

void Round::clearPlaced()
{
    for (size_t i = 1; i <= 4; ++i)
        Placed[i] = 0;
}

void Round::again()
{
    m_phase = Phase::Waiting;
    m_mode = Mode::Practice;
    m_underWay = false;
}

void Round::reset()
{
    // again() leaves the marks alone, so they are cleared separately.
    again();
    clearPlaced();
}
