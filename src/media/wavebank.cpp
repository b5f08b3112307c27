/*
 * Turns wave files into stereo floats at the mixer's rate and keeps the results by path. get()
 * answers from the cache or calls decode(), which loads through SDL, converts when the format
 * differs and copies the result out. Null marks a failed step.
 */
#include "media/wavebank.h"

#include "media/sdlaudiolibrary.h"

#include <cstring>

WaveBank::WaveBank(int sampleRate)
    : m_sampleRate(sampleRate)
{
}

WaveBank::Samples WaveBank::get(const QString &path)
{
    // Held during decoding too, so two threads asking for one path decode it once.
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
    const SdlAudioLibrary *sdl = SdlAudioLibrary::get();
    if (!sdl)
        return nullptr;
    if (!sdl->LoadWAV_RW(sdl->RWFromFile(path.toUtf8().constData(), "rb"), 1, &spec, &buffer, &length))
        return nullptr;

    SDL_AudioCVT cvt;
    if (sdl->BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, sampleRate) < 0) {
        sdl->FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the data at its largest stage.
    std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult) + 16);
    std::memcpy(work.data(), buffer, length);
    sdl->FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && sdl->ConvertAudio(&cvt) < 0)
        return nullptr;
    const int outBytes = cvt.needed ? cvt.len_cvt : int(length);

    // Rounds down to whole stereo pairs: 7 floats become 6.
    auto samples = std::make_shared<std::vector<float>>(size_t(outBytes) / sizeof(float) / 2 * 2);
    std::memcpy(samples->data(), work.data(), samples->size() * sizeof(float));
    if (samples->empty())
        return nullptr;
    return samples;
}
