#pragma once

#include <QtGlobal>

// Where the song stands, in milliseconds of the song. The clock is ours, not
// the synthesiser's: the position is the time of the last play, stop or seek
// (the anchor) plus the audio rendered since, so it only moves while audio is
// really produced, and a seek or stop is exact the moment it is made.
//
// Plain arithmetic, no lock: the audio engine guards it together with the
// synthesiser that follows it.
class SongClock
{
public:
    explicit SongClock(int sampleRate);

    void load(double lengthMs); // a song of that length, stopped at 0
    void unload();
    bool hasSong() const { return m_hasSong; }
    double lengthMs() const { return m_hasSong ? m_lengthMs : 0.0; }
    double positionMs() const;
    bool isPlaying() const { return m_playing; }

    // Each returns whether the synthesiser must follow: play() that a
    // player be started at positionMs(), stop() and seek() that the running
    // player be let go.
    bool play();           // from the position; at the end it stays stopped
    bool stop();           // the position stays; a song that ran out steps back (see stop())
    bool seek(double ms);  // stops, then moves the position (clamped to the song)

    // `frames` of audio were rendered. A playing song that reaches its end
    // stops there by itself and is marked as having run out.
    void advance(qint64 frames);

    // Makes the current position the anchor and returns it: the moment a
    // synthesiser that was still loading joins a song already playing.
    double rebase();

private:
    int m_sampleRate;
    bool m_hasSong = false;
    double m_lengthMs = 0.0;
    bool m_playing = false;
    bool m_ranOut = false;        // reached its end by itself, not sought or stopped since
    double m_anchorMs = 0.0;      // position at the last play, stop or seek
    qint64 m_framesSinceAnchor = 0;
};
