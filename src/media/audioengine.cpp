/*
 * Brings up the synthesiser and the sound device, on a worker thread if asked, and mixes one song
 * with wave sounds in render(). The transport calls change the clock first and then start or drop
 * the synthesiser's player to match, all under m_mutex, which render() also takes. Readiness has a
 * mutex of its own, so waiting for the load does not block the music. The wave sounds pass through
 * the mixer without m_mutex.
 */
#include "media/audioengine.h"

#include "media/audiodevice.h"

#include <chrono>
#include <cstring>

AudioEngine::AudioEngine(const Options &options)
{
    const QStringList fonts = options.soundFonts.isEmpty() ? systemSoundFonts() : options.soundFonts;
    // Deferral counts only together with background loading; without that, the constructor loads
    // everything itself, even when deferLoading is set.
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
    // Lowered before the thread starts, so that a second call cannot assign over a running
    // std::thread, which would end the program.
    m_loadingDeferred = false;
    m_loader = std::thread(&AudioEngine::bringUp, this, m_deferredFonts, m_deferredDevice);
}

AudioEngine::~AudioEngine()
{
    // The worker writes m_device without a lock, so it must finish before the reset below;
    // destroying a std::thread that is still joinable would also end the program.
    if (m_loader.joinable())
        m_loader.join();
    // Nothing renders once the device is closed; the parts can then go.
    m_device.reset();
}

QStringList AudioEngine::systemSoundFonts()
{
    return SynthBackend::systemSoundFonts();
}

void AudioEngine::bringUp(QStringList soundFonts, bool openDevice)
{
    // Built before the lock is taken, so that the transport and the clock keep answering through
    // the slow load. A failure leaves m_synth null and the rest still runs.
    if (std::unique_ptr<SynthBackend> synth = SynthBackend::create(soundFonts, SampleRate)) {
        std::lock_guard lock(m_mutex);
        m_synth = std::move(synth);
        // The clock may have run while we loaded: join the song where it stands.
        if (m_clock.isPlaying())
            startPlayerLocked(m_clock.rebase());
    }
    if (openDevice) {
        const AudioDevice::Format format{SampleRate, Channels, BufferFrames};
        m_device = AudioDevice::open(
            format, [](void *self, float *out, int frames) { static_cast<AudioEngine *>(self)->render(out, frames); },
            this);
    }
    {
        std::lock_guard lock(m_readyMutex);
        m_ready = true;
    }
    // Reached after a failed load too: ready means finished, not successful.
    m_readyChanged.notify_all();
}

bool AudioEngine::waitUntilReady(int timeoutMs) const
{
    std::unique_lock lock(m_readyMutex);
    // The predicate covers a load that finished earlier as well as spurious wake-ups. While
    // deferred loading has not been started, the wait runs to its timeout and returns false.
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
    return m_synth ? m_synth->playerTick() : -1;
}

QString AudioEngine::driverName() const
{
    std::lock_guard lock(m_readyMutex);
    // m_ready is tested first, because until it is set the worker may still be writing m_device.
    return m_ready && m_device ? m_device->driverName() : QString();
}

void AudioEngine::loadSong(const QByteArray &smf, const MidiFile &midi)
{
    std::lock_guard lock(m_mutex);
    // The old player goes before its song is replaced.
    dropPlayerLocked();
    m_song = smf;
    m_midi = midi;
    m_clock.load(midi.lengthMs());
}

void AudioEngine::unloadSong()
{
    std::lock_guard lock(m_mutex);
    dropPlayerLocked();
    m_song.clear();
    m_midi = MidiFile();
    m_clock.unload();
}

bool AudioEngine::hasSong() const
{
    std::lock_guard lock(m_mutex);
    return m_clock.hasSong();
}

double AudioEngine::lengthMs() const
{
    std::lock_guard lock(m_mutex);
    return m_clock.lengthMs();
}

double AudioEngine::positionMs() const
{
    std::lock_guard lock(m_mutex);
    return m_clock.positionMs();
}

bool AudioEngine::isPlaying() const
{
    std::lock_guard lock(m_mutex);
    return m_clock.isPlaying();
}

void AudioEngine::play()
{
    std::lock_guard lock(m_mutex);
    if (m_clock.play())
        startPlayerLocked(m_clock.positionMs());
}

void AudioEngine::stop()
{
    std::lock_guard lock(m_mutex);
    if (m_clock.stop())
        dropPlayerLocked();
}

void AudioEngine::seek(double ms)
{
    std::lock_guard lock(m_mutex);
    // No new player starts here; the next play() starts one from the new position.
    if (m_clock.seek(ms))
        dropPlayerLocked();
}

// The caller must hold m_mutex, which is not recursive. Without a synthesiser nothing happens, and
// bringUp() starts the player later if the clock is still running.
void AudioEngine::startPlayerLocked(double fromMs)
{
    if (m_synth)
        m_synth->startPlayer(m_song, m_midi.msToTick(fromMs));
}

void AudioEngine::dropPlayerLocked()
{
    if (m_synth)
        m_synth->dropPlayer();
}

bool AudioEngine::playWave(const QString &path)
{
    WaveBank::Samples samples = m_waves.get(path); // decoding stays off the audio thread's path
    if (!samples)
        return false;
    m_mixer.start(std::move(samples));
    return true;
}

void AudioEngine::stopWaves()
{
    m_mixer.stopAll();
}

int AudioEngine::activeWaveVoices() const
{
    return m_mixer.activeVoices();
}

void AudioEngine::render(float *out, int frames)
{
    if (frames <= 0)
        return;
    // Counts floats, not frames: a stereo buffer of 2048 frames holds 4096.
    const size_t count = size_t(frames) * Channels;
    bool audible = false;
    {
        std::lock_guard lock(m_mutex);
        // A busy synthesiser is rendered even when the clock is stopped, so that it is not cut off
        // in mid-sound.
        if (m_synth && (m_clock.isPlaying() || m_synth->isBusy())) {
            m_synth->render(out, frames);
            audible = true;
        } else {
            // The mixer adds to what is in the buffer, so it must start from silence.
            std::memset(out, 0, count * sizeof(float));
        }
        // Advanced under the same lock as the rendering, and without a synthesiser too, so that
        // the song still reaches its end.
        m_clock.advance(frames);
    }
    if (m_mixer.addTo(out, count))
        audible = true;
    if (audible)
        WaveMixer::clip(out, count);
}
