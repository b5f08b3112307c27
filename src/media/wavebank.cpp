#include "wavebank.h"

#include <SDL.h>

#include <cstring>

WaveBank::WaveBank(int sampleRate)
    : m_sampleRate(sampleRate)
{
}

WaveBank::Samples WaveBank::get(const QString &path)
{
    std::lock_guard lock(m_mutex);
    auto it = m_cache.constFind(path);
    if (it != m_cache.constEnd())
        return it.value();
    Samples s = decode(path, m_sampleRate);
    if (s)
        m_cache.insert(path, s);
    return s;
}

WaveBank::Samples WaveBank::decode(const QString &path, int sampleRate)
{
    SDL_AudioSpec spec;
    Uint8 *buffer = nullptr;
    Uint32 length = 0;
    // SDL takes UTF-8 file names on every platform.
    if (!SDL_LoadWAV(path.toUtf8().constData(), &spec, &buffer, &length))
        return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, sampleRate) < 0) {
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult) + 16);
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        return nullptr;
    const int outBytes = cvt.needed ? cvt.len_cvt : int(length);

    auto samples = std::make_shared<std::vector<float>>(size_t(outBytes) / sizeof(float) / 2 * 2);
    std::memcpy(samples->data(), work.data(), samples->size() * sizeof(float));
    if (samples->empty())
        return nullptr;
    return samples;
}
