#pragma once

#include "media/midifile.h"
#include "media/wavebank.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_midi_event_t;

// The game's sound: one MIDI song played by the synthesiser and any number of
// short wave sounds, all mixed in one place, render(). With a device, SDL's
// audio thread calls render() for every buffer; without one (tests, benches)
// the caller pulls samples itself.
//
// The song's clock is ours, not the synthesiser's: the position is the time
// of the last seek plus the audio rendered since, so it only moves while
// audio is really produced, and a seek or stop is exact the moment it is
// made. The synthesiser's player is rebuilt at the clock's position on every
// play and thrown away on every stop or seek.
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
    static constexpr int Channels = 2;
    static constexpr int BufferFrames = 2048;
    static constexpr int MaxWaveVoices = 8;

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

    // Song transport; times are milliseconds of the song.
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
    struct Voice
    {
        WaveBank::Samples samples;
        size_t position = 0;
        quint64 started = 0;
    };

    static void sdlCallback(void *self, unsigned char *stream, int bytes);
    static int playerEvent(void *self, _fluid_midi_event_t *event);
    void bringUp(QStringList soundFonts, bool openDevice);
    bool createSynth(const QStringList &soundFonts);
    bool openAudioDevice();
    bool tryOpenAudioDevice();
    void startPlayerLocked();
    void dropPlayerLocked();
    double positionLocked() const;
    bool synthIsBusyLocked() const;

    mutable std::mutex m_mutex; // guards everything below that the mixer reads
    _fluid_hashtable_t *m_settings = nullptr;
    _fluid_synth_t *m_synth = nullptr;
    _fluid_player_t *m_player = nullptr;
    bool m_priming = false; // the player's opening block is being skipped
    QByteArray m_song;
    MidiFile m_midi;
    bool m_hasSong = false;
    bool m_playing = false;
    bool m_ranOut = false; // reached its end by itself, not sought or stopped since
    double m_anchorMs = 0.0;     // position at the last play, stop or seek
    qint64 m_framesSinceAnchor = 0;
    Voice m_voices[MaxWaveVoices];
    quint64 m_voiceSerial = 0;

    WaveBank m_waves;
    unsigned m_device = 0;
    bool m_audioInitialised = false;
    QString m_driver;

    std::thread m_loader;
    QStringList m_deferredFonts;
    bool m_deferredDevice = false;
    bool m_loadingDeferred = false;
    mutable std::mutex m_readyMutex;
    mutable std::condition_variable m_readyChanged;
    bool m_ready = false;
};
