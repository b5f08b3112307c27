/*
 * Keeps a fixed set of voices and sums the playing ones into a buffer that already holds sound. A
 * voice is busy as long as it holds samples, and the lock guards this state between start() and
 * addTo(). Sums can pass 1, so clip() belongs after the last addTo().
 */
#include "media/wavemixer.h"

#include <algorithm>
#include <iterator>

void WaveMixer::start(WaveBank::Samples samples)
{
    if (!samples || samples->empty())
        return;
    std::lock_guard lock(m_mutex);
    // The first free voice wins; otherwise the smallest serial does. With serials 1 to 8 playing,
    // the ninth sound replaces serial 1.
    Voice *slot = &m_voices[0];
    for (Voice &v : m_voices) {
        if (!v.samples) {
            slot = &v;
            break;
        }
        if (v.started < slot->started)
            slot = &v;
    }
    slot->samples = std::move(samples);
    slot->position = 0;
    slot->started = ++m_serial;
}

void WaveMixer::stopAll()
{
    std::lock_guard lock(m_mutex);
    for (Voice &v : m_voices)
        v = Voice();
}

int WaveMixer::activeVoices() const
{
    std::lock_guard lock(m_mutex);
    return int(std::count_if(std::begin(m_voices), std::end(m_voices),
                             [](const Voice &v) { return bool(v.samples); }));
}

bool WaveMixer::addTo(float *out, size_t count)
{
    bool sounded = false;
    std::lock_guard lock(m_mutex);
    for (Voice &v : m_voices) {
        if (!v.samples)
            continue;
        const std::vector<float> &s = *v.samples;
        const size_t n = std::min(count, s.size() - v.position);
        const float *src = s.data() + v.position;
        for (size_t i = 0; i < n; ++i)
            out[i] += src[i];
        v.position += n;
        if (v.position >= s.size())
            v.samples.reset(); // the bank still holds the data: nothing is freed on the audio thread
        sounded = true;
    }
    return sounded;
}

void WaveMixer::clip(float *out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
