#include "media/songclock.h"

#include <algorithm>
#include <cmath>

SongClock::SongClock(int sampleRate)
    : m_sampleRate(sampleRate)
{
}

void SongClock::load(double lengthMs)
{
    m_hasSong = true;
    m_lengthMs = std::max(0.0, lengthMs);
    m_playing = false;
    m_ranOut = false;
    m_anchorMs = 0.0;
    m_framesSinceAnchor = 0;
}

void SongClock::unload()
{
    load(0.0);
    m_hasSong = false;
}

double SongClock::positionMs() const
{
    if (!m_hasSong)
        return 0.0;
    const double ms = m_anchorMs + double(m_framesSinceAnchor) * 1000.0 / m_sampleRate;
    return std::min(ms, m_lengthMs);
}

double SongClock::rebase()
{
    m_anchorMs = positionMs();
    m_framesSinceAnchor = 0;
    return m_anchorMs;
}

bool SongClock::play()
{
    if (!m_hasSong || m_playing)
        return false;
    if (rebase() >= m_lengthMs)
        return false; // nothing left to play: it stays stopped at the end
    m_playing = true;
    return true;
}

bool SongClock::stop()
{
    if (m_ranOut) {
        // The clock reaches the end ahead of the ear: a buffer is rendered
        // before it is heard, the last notes ring on, and the game looks
        // only every half second. A stop in that stretch is the player
        // silencing a song still heard as playing; left at its end, the
        // song would read as finished and be started over. It stops on the
        // last millisecond that still reads below the length instead.
        m_ranOut = false;
        m_anchorMs = std::max(0.0, std::floor(m_lengthMs) - 1.0);
        m_framesSinceAnchor = 0;
        return true; // and its last notes are let go, as on any stop
    }
    if (!m_playing)
        return false;
    rebase();
    m_playing = false;
    return true;
}

bool SongClock::seek(double ms)
{
    if (!m_hasSong)
        return false;
    m_playing = false;
    m_ranOut = false;
    m_anchorMs = std::clamp(ms, 0.0, m_lengthMs);
    m_framesSinceAnchor = 0;
    return true;
}

void SongClock::advance(qint64 frames)
{
    if (!m_playing || frames <= 0)
        return;
    m_framesSinceAnchor += frames;
    if (positionMs() >= m_lengthMs) {
        // The song has ended: it stays stopped at its end until someone
        // seeks (the synthesiser plays out its last note-offs meanwhile).
        m_anchorMs = m_lengthMs;
        m_framesSinceAnchor = 0;
        m_playing = false;
        m_ranOut = true;
    }
}
