#include "media/audioengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "media/runtimelibrary.h"
#include "media/sdlaudiolibrary.h"
#include "media/fluidsynthlibrary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// Every call into FluidSynth goes through the library opened at run time;
// a synthesiser or player exists only when it could be opened.
const FluidSynthLibrary &fs()
{
    return *FluidSynthLibrary::get();
}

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

AudioEngine::AudioEngine(const Options &options)
    : m_waves(SampleRate)
{
    const QStringList fonts = options.soundFonts.isEmpty() ? systemSoundFonts() : options.soundFonts;
    if (options.loadInBackground && options.deferLoading) {
        m_deferredFonts = fonts;
        m_deferredDevice = options.openDevice;
        m_loadingDeferred = true;
    } else if (options.loadInBackground)
        m_loader = std::thread(&AudioEngine::bringUp, this, fonts, options.openDevice);
    else
        bringUp(fonts, options.openDevice);
}

void AudioEngine::startLoading()
{
    if (!m_loadingDeferred)
        return;
    m_loadingDeferred = false;
    m_loader = std::thread(&AudioEngine::bringUp, this, m_deferredFonts, m_deferredDevice);
}

AudioEngine::~AudioEngine()
{
    if (m_loader.joinable())
        m_loader.join();
    if (m_device)
        SdlAudioLibrary::get()->CloseAudioDevice(m_device); // waits for a running callback
    if (m_audioInitialised)
        SdlAudioLibrary::get()->QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(m_mutex);
    if (m_player)
        fs().delete_fluid_player(m_player);
    if (m_synth)
        fs().delete_fluid_synth(m_synth);
    if (m_settings)
        fs().delete_fluid_settings(m_settings);
}

QStringList AudioEngine::systemSoundFonts()
{
    QStringList fonts;
    const QDir dir(QStringLiteral("/usr/share/sounds/sf2"));
    const QString preferred = dir.filePath(QStringLiteral("default-GM.sf2"));
    if (QFileInfo::exists(preferred))
        fonts << preferred;
    const QStringList others = dir.entryList({QStringLiteral("*.sf2"), QStringLiteral("*.SF2")},
                                             QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : others) {
        const QString path = dir.filePath(name);
        if (!fonts.contains(path))
            fonts << path;
    }
    return fonts;
}

void AudioEngine::bringUp(QStringList soundFonts, bool openDevice)
{
    createSynth(soundFonts);
    if (openDevice)
        openAudioDevice();
    {
        std::lock_guard lock(m_readyMutex);
        m_ready = true;
    }
    m_readyChanged.notify_all();
}

bool AudioEngine::createSynth(const QStringList &soundFonts)
{
    if (!FluidSynthLibrary::get())
        return false;
    fluid_settings_t *settings = fs().new_fluid_settings();
    if (!settings)
        return false;
    // The player advances only with the samples we render: our clock and its
    // clock are then the same clock. No audio or MIDI driver is created.
    fs().fluid_settings_setstr(settings, "player.timing-source", "sample");
    fs().fluid_settings_setint(settings, "player.reset-synth", 1);
    fs().fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
    fs().fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fs().fluid_settings_setint(settings, "synth.polyphony", 96);
    fs().fluid_settings_setnum(settings, "synth.gain", 0.5);
    fs().fluid_settings_setint(settings, "synth.chorus.active", 0);
    fs().fluid_settings_setint(settings, "synth.reverb.active", 1);
    fs().fluid_settings_setint(settings, "synth.lock-memory", 0);

    fluid_synth_t *synth = fs().new_fluid_synth(settings);
    if (!synth) {
        fs().delete_fluid_settings(settings);
        return false;
    }
    bool loaded = false;
    for (const QString &font : soundFonts) {
        if (fs().fluid_synth_sfload(synth, QFile::encodeName(font).constData(), 1) != FLUID_FAILED) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        // A synthesiser without instruments only costs time; the clock runs without it.
        fs().delete_fluid_synth(synth);
        fs().delete_fluid_settings(settings);
        return false;
    }

    std::lock_guard lock(m_mutex);
    m_settings = settings;
    m_synth = synth;
    if (m_playing) {
        // The clock may have run while we loaded: join the song where it stands.
        m_anchorMs = positionLocked();
        m_framesSinceAnchor = 0;
        startPlayerLocked();
    }
    return true;
}

bool AudioEngine::tryOpenAudioDevice()
{
    // SDL would otherwise take over SIGINT and SIGTERM, and the game would
    // no longer end when the system asks it to.
    const SdlAudioLibrary *sdl = SdlAudioLibrary::get();
    if (!sdl)
        return false;
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec want;
    std::memset(&want, 0, sizeof want);
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Channels;
    want.samples = BufferFrames;
    want.callback = &AudioEngine::sdlCallback;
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
    m_audioInitialised = true;
    m_driver = QString::fromUtf8(sdl->GetCurrentAudioDriver());
    return true;
}

bool AudioEngine::openAudioDevice()
{
    const SdlAudioLibrary *sdl = SdlAudioLibrary::get();
    if (!sdl)
        return false;
    silenceAlsa();
    if (!tryOpenAudioDevice()) {
        // No sound device: SDL's dummy driver consumes the audio in real
        // time, so the song still advances and ends, silently.
        sdl->SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!tryOpenAudioDevice())
            return false;
    }
    sdl->PauseAudioDevice(m_device, 0);
    return true;
}

void AudioEngine::sdlCallback(void *self, unsigned char *stream, int bytes)
{
    static_cast<AudioEngine *>(self)->render(reinterpret_cast<float *>(stream),
                                             bytes / int(sizeof(float) * Channels));
}

bool AudioEngine::waitUntilReady(int timeoutMs) const
{
    std::unique_lock lock(m_readyMutex);
    return m_readyChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_ready; });
}

bool AudioEngine::hasSynth() const
{
    std::lock_guard lock(m_mutex);
    return m_synth != nullptr;
}

int AudioEngine::playerTick() const
{
    std::lock_guard lock(m_mutex);
    return m_player ? fs().fluid_player_get_current_tick(m_player) : -1;
}

QString AudioEngine::driverName() const
{
    std::lock_guard lock(m_readyMutex);
    return m_ready ? m_driver : QString();
}

void AudioEngine::loadSong(const QByteArray &smf, const MidiFile &midi)
{
    std::lock_guard lock(m_mutex);
    dropPlayerLocked();
    m_song = smf;
    m_midi = midi;
    m_hasSong = true;
    m_playing = false;
    m_ranOut = false;
    m_anchorMs = 0.0;
    m_framesSinceAnchor = 0;
}

void AudioEngine::unloadSong()
{
    std::lock_guard lock(m_mutex);
    dropPlayerLocked();
    m_song.clear();
    m_midi = MidiFile();
    m_hasSong = false;
    m_playing = false;
    m_ranOut = false;
    m_anchorMs = 0.0;
    m_framesSinceAnchor = 0;
}

bool AudioEngine::hasSong() const
{
    std::lock_guard lock(m_mutex);
    return m_hasSong;
}

double AudioEngine::lengthMs() const
{
    std::lock_guard lock(m_mutex);
    return m_hasSong ? m_midi.lengthMs() : 0.0;
}

double AudioEngine::positionLocked() const
{
    if (!m_hasSong)
        return 0.0;
    const double ms = m_anchorMs + double(m_framesSinceAnchor) * 1000.0 / SampleRate;
    return std::min(ms, m_midi.lengthMs());
}

double AudioEngine::positionMs() const
{
    std::lock_guard lock(m_mutex);
    return positionLocked();
}

bool AudioEngine::isPlaying() const
{
    std::lock_guard lock(m_mutex);
    return m_playing;
}

void AudioEngine::play()
{
    std::lock_guard lock(m_mutex);
    if (!m_hasSong || m_playing)
        return;
    m_anchorMs = positionLocked();
    m_framesSinceAnchor = 0;
    if (m_anchorMs >= m_midi.lengthMs())
        return; // nothing left to play: it stays stopped at the end
    m_playing = true;
    startPlayerLocked();
}

void AudioEngine::stop()
{
    std::lock_guard lock(m_mutex);
    if (m_ranOut) {
        // The clock reaches the end ahead of the ear: a buffer is rendered
        // before it is heard, the last notes ring on, and the game looks
        // only every half second. A stop in that stretch is the player
        // silencing a song still heard as playing; left at its end, the
        // song would read as finished and be started over. It stops on the
        // last millisecond that still reads below the length instead.
        m_ranOut = false;
        m_anchorMs = std::max(0.0, std::floor(m_midi.lengthMs()) - 1.0);
        m_framesSinceAnchor = 0;
        dropPlayerLocked(); // and its last notes are let go, as on any stop
        return;
    }
    if (!m_playing)
        return;
    m_anchorMs = positionLocked();
    m_framesSinceAnchor = 0;
    m_playing = false;
    dropPlayerLocked();
}

void AudioEngine::seek(double ms)
{
    std::lock_guard lock(m_mutex);
    if (!m_hasSong)
        return;
    m_playing = false;
    m_ranOut = false;
    dropPlayerLocked();
    m_anchorMs = std::clamp(ms, 0.0, m_midi.lengthMs());
    m_framesSinceAnchor = 0;
}

void AudioEngine::startPlayerLocked()
{
    dropPlayerLocked();
    if (!m_synth)
        return;
    fluid_player_t *player = fs().new_fluid_player(m_synth);
    if (!player)
        return;
    if (fs().fluid_player_add_mem(player, m_song.constData(), size_t(m_song.size())) != FLUID_OK
        || fs().fluid_player_play(player) != FLUID_OK) {
        fs().delete_fluid_player(player);
        return;
    }
    m_player = player;
    const qint64 tick = m_midi.msToTick(m_anchorMs);
    if (tick <= 0)
        return;
    // The player reads its file only inside a render block, and refuses a
    // seek before it has. So render one block here, with the song's opening
    // notes held back, then seek: at the next block the player replays
    // programs and controllers up to the tick and plays on from there, in
    // step with our clock.
    fs().fluid_player_set_playback_callback(player, &AudioEngine::playerEvent, this);
    m_priming = true;
    float scratch[64 * Channels];
    fs().fluid_synth_write_float(m_synth, 64, scratch, 0, Channels, scratch, 1, Channels);
    m_priming = false;
    fs().fluid_player_seek(player, int(std::min<qint64>(tick, INT32_MAX)));
}

int AudioEngine::playerEvent(void *self, fluid_midi_event_t *event)
{
    auto *engine = static_cast<AudioEngine *>(self);
    if (engine->m_priming && fs().fluid_midi_event_get_type(event) == 0x90)
        return FLUID_OK;
    return fs().fluid_synth_handle_midi_event(engine->m_synth, event);
}

void AudioEngine::dropPlayerLocked()
{
    if (!m_player)
        return;
    fs().delete_fluid_player(m_player);
    m_player = nullptr;
    if (m_synth) {
        // Let ringing notes die away naturally, and leave no pedal or bend
        // behind for the next play.
        for (int channel = 0; channel < 16; ++channel) {
            fs().fluid_synth_cc(m_synth, channel, 64, 0);
            fs().fluid_synth_cc(m_synth, channel, 121, 0);
        }
        fs().fluid_synth_all_notes_off(m_synth, -1);
    }
}

bool AudioEngine::synthIsBusyLocked() const
{
    if (!m_synth)
        return false;
    if (m_playing)
        return true;
    if (m_player && fs().fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING)
        return true;
    return fs().fluid_synth_get_active_voice_count(m_synth) > 0;
}

bool AudioEngine::playWave(const QString &path)
{
    WaveBank::Samples samples = m_waves.get(path); // decoding stays outside the mixer's lock
    if (!samples)
        return false;
    std::lock_guard lock(m_mutex);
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
    slot->started = ++m_voiceSerial;
    return true;
}

void AudioEngine::stopWaves()
{
    std::lock_guard lock(m_mutex);
    for (Voice &v : m_voices)
        v = Voice();
}

int AudioEngine::activeWaveVoices() const
{
    std::lock_guard lock(m_mutex);
    return int(std::count_if(std::begin(m_voices), std::end(m_voices),
                             [](const Voice &v) { return bool(v.samples); }));
}

void AudioEngine::render(float *out, int frames)
{
    if (frames <= 0)
        return;
    const size_t count = size_t(frames) * Channels;
    std::lock_guard lock(m_mutex);

    bool audible = false;
    if (synthIsBusyLocked()) {
        fs().fluid_synth_write_float(m_synth, frames, out, 0, Channels, out, 1, Channels);
        audible = true;
    } else {
        std::memset(out, 0, count * sizeof(float));
    }

    if (m_playing) {
        m_framesSinceAnchor += frames;
        if (positionLocked() >= m_midi.lengthMs()) {
            // The song has ended: it stays stopped at its end until someone
            // seeks. The player is left to play out its last note-offs.
            m_anchorMs = m_midi.lengthMs();
            m_framesSinceAnchor = 0;
            m_playing = false;
            m_ranOut = true;
        }
    }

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
            v.samples.reset(); // the bank still holds the data: nothing is freed here
        audible = true;
    }

    if (audible) {
        for (size_t i = 0; i < count; ++i)
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}
