#pragma once

#include "media/wavebank.h"

#include <QtGlobal>

#include <cstddef>
#include <mutex>

// The short wave sounds laid over the music: a few voices, each playing one
// decoded sound from its start to its end, added sample by sample into the
// buffer the music was rendered into. Sounds are started from the game's
// thread and mixed on the audio thread, so the voices have their own lock,
// apart from the song's: a sound never waits for the synthesiser.
class WaveMixer
{
public:
    static constexpr int MaxVoices = 8;

    // Starts a sound at once. When all voices are busy the oldest gives way.
    // A null or empty sound is ignored.
    void start(WaveBank::Samples samples);
    void stopAll();
    int activeVoices() const;

    // Adds the next `count` samples (interleaved, in the sounds' own layout)
    // of every playing voice into `out`; a voice that reaches its end falls
    // silent. Returns whether any voice sounded.
    bool addTo(float *out, size_t count);

    // Keeps every sample of a mix within [-1, 1].
    static void clip(float *out, size_t count);

private:
    struct Voice
    {
        WaveBank::Samples samples;
        size_t position = 0;
        quint64 started = 0;
    };

    mutable std::mutex m_mutex;
    Voice m_voices[MaxVoices];
    quint64 m_serial = 0;
};
