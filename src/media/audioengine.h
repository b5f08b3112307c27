#pragma once

#include "media/midifile.h"
#include "media/songclock.h"
#include "media/synthbackend.h"
#include "media/wavebank.h"
#include "media/wavemixer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class AudioDevice;

// The game's sound: one MIDI song played by the synthesiser and any number of
// short wave sounds, all mixed in one place, render(). With a device, SDL's
// audio thread calls render() for every buffer; without one (tests, benches)
// the caller pulls samples itself.
//
// The engine owns the parts and keeps them in step: the song's clock
// (SongClock) says where the song stands, the synthesiser (SynthBackend)
// follows it, the wave mixer (WaveMixer) lays the sounds over the music.
//
// The soundfont takes a noticeable time to load, so the synthesiser is built
// on a worker thread (when asked to). Until it is ready the song's clock
// still answers; in device mode the device opens only after the synthesiser,
// so the song starts audibly from where the clock stands. Without a soundfont
// the clock runs on silently and the wave sounds still play.
class AudioEngine
{
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = SynthBackend::Channels;
    static constexpr int BufferFrames = 2048;
    static constexpr int MaxWaveVoices = WaveMixer::MaxVoices;

    struct Options
    {
        bool openDevice = true;       // false: nothing renders unless render() is called
        bool loadInBackground = true; // false: the constructor returns with the synthesiser ready
        bool deferLoading = false;    // with loadInBackground: the worker starts at startLoading()
        QStringList soundFonts;       // tried in order; empty: systemSoundFonts()
    };

    explicit AudioEngine(const Options &options);
    ~AudioEngine();
    AudioEngine(const AudioEngine &) = delete;
    AudioEngine &operator=(const AudioEngine &) = delete;

    // The General MIDI soundfonts of this system, preferred one first.
    static QStringList systemSoundFonts();

    // Song transport; times are milliseconds of the song (see SongClock).
    void loadSong(const QByteArray &smf, const MidiFile &midi); // stopped at 0
    void unloadSong();
    bool hasSong() const;
    void play();            // from the current position; at the end it stays stopped
    void stop();            // the position stays; a song that ran out stops just before its end
    void seek(double ms);   // stops, then moves the position (clamped to the song)
    double positionMs() const;
    double lengthMs() const;
    bool isPlaying() const;

    // Starts a wave sound over the music and returns at once. False when the
    // file cannot be decoded. When all voices are busy the oldest gives way.
    bool playWave(const QString &path);
    void stopWaves();
    int activeWaveVoices() const;

    // The mixer: `frames` interleaved stereo float frames of the music with
    // every active wave sound added, clipped to [-1, 1]. Advances the clock.
    void render(float *out, int frames);

    // Starts the deferred background loading; does nothing the second time
    // or when loading was not deferred. Call it from the thread that owns
    // the engine.
    void startLoading();

    // Waits until the synthesiser has loaded or failed, and the device (if
    // asked for) is open or failed. True when it finished in time.
    bool waitUntilReady(int timeoutMs) const;
    bool hasSynth() const;
    // The tick the synthesiser's player has reached, or -1 when no player
    // runs; lets a test check that the synthesiser follows our clock.
    int playerTick() const;
    // The SDL audio driver in use ("dummy" when no device could be opened),
    // or empty without a device.
    QString driverName() const;

private:
    void bringUp(QStringList soundFonts, bool openDevice);
    void startPlayerLocked(double fromMs);
    void dropPlayerLocked();

    // The song: its clock, its file and the synthesiser that plays it move
    // together, under one lock that the audio thread takes for each buffer.
    mutable std::mutex m_mutex;
    SongClock m_clock{SampleRate};
    QByteArray m_song;
    MidiFile m_midi;
    std::unique_ptr<SynthBackend> m_synth;

    WaveBank m_waves{SampleRate};
    WaveMixer m_mixer; // locks on its own: a sound never waits for the synthesiser

    // Set by the worker before it reports ready; closed first on the way out.
    std::unique_ptr<AudioDevice> m_device;

    std::thread m_loader;
    QStringList m_deferredFonts;
    bool m_deferredDevice = false;
    bool m_loadingDeferred = false;
    mutable std::mutex m_readyMutex;
    mutable std::condition_variable m_readyChanged;
    bool m_ready = false;
};
