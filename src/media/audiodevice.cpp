#include "media/audiodevice.h"

#include "media/runtimelibrary.h"
#include "media/sdlaudiolibrary.h"

#include <cstring>
#include <mutex>

namespace {

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...)
{
}

// On Linux without a sound card, ALSA prints its failure to open the default
// device straight to stderr while SDL probes it. SDL loads ALSA at run time,
// so we do the same to hand it a quiet error handler; where there is no ALSA
// (other systems) the load simply fails.
void silenceAlsa()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static RuntimeLibrary alsa({ "libasound.so.2" });
        using Handler = void (*)(const char *, int, const char *, int, const char *, ...);
        using SetHandler = int (*)(Handler);
        SetHandler set = nullptr;
        if (alsa.resolve(set, "snd_lib_error_set_handler"))
            set(&ignoreAlsaError);
        // The library stays loaded so that the handler stays installed.
    });
}

} // namespace

AudioDevice::AudioDevice(Render render, void *context)
    : m_render(render)
    , m_context(context)
{
}

std::unique_ptr<AudioDevice> AudioDevice::open(const Format &format, Render render, void *context)
{
    const SdlAudioLibrary *sdl = SdlAudioLibrary::get();
    if (!sdl)
        return nullptr;
    silenceAlsa();
    std::unique_ptr<AudioDevice> device(new AudioDevice(render, context));
    if (!device->tryOpen(format)) {
        sdl->SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!device->tryOpen(format))
            return nullptr;
    }
    sdl->PauseAudioDevice(device->m_device, 0);
    return device;
}

bool AudioDevice::tryOpen(const Format &format)
{
    const SdlAudioLibrary *sdl = SdlAudioLibrary::get();
    // SDL would otherwise take over SIGINT and SIGTERM, and the game would
    // no longer end when the system asks it to.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    m_channels = format.channels;
    SDL_AudioSpec want;
    std::memset(&want, 0, sizeof want);
    want.freq = format.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(format.channels);
    want.samples = Uint16(format.bufferFrames);
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants, so the
    // mixer always works in one format.
    SDL_AudioSpec have;
    const SDL_AudioDeviceID device = sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_device = device;
    m_driver = QString::fromUtf8(sdl->GetCurrentAudioDriver());
    return true;
}

AudioDevice::~AudioDevice()
{
    const SdlAudioLibrary *sdl = SdlAudioLibrary::get();
    if (!m_device)
        return;
    sdl->CloseAudioDevice(m_device); // waits for a running callback
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::callback(void *self, unsigned char *stream, int bytes)
{
    auto *device = static_cast<AudioDevice *>(self);
    device->m_render(device->m_context, reinterpret_cast<float *>(stream),
                     bytes / int(sizeof(float) * device->m_channels));
}
