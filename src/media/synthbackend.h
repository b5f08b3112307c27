#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <memory>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_midi_event_t;

// The synthesiser that sounds the song: FluidSynth, opened at run time, with
// a General MIDI soundfont and no audio driver of its own. Its player plays
// the song file and advances only with the samples rendered here, so it
// keeps pace with our song clock; it is rebuilt at the clock's position on
// every play and thrown away on every stop or seek.
//
// Not thread-safe: the audio engine calls it under the song's lock.
class SynthBackend
{
public:
    static constexpr int Channels = 2; // render() writes interleaved stereo

    // The General MIDI soundfonts of this system, preferred one first.
    static QStringList systemSoundFonts();

    // Loads the library and the first of `soundFonts` that reads (this takes
    // a noticeable time). Null when the library is missing or no soundfont
    // loads: a synthesiser without instruments only costs time.
    static std::unique_ptr<SynthBackend> create(const QStringList &soundFonts, int sampleRate);

    ~SynthBackend();
    SynthBackend(const SynthBackend &) = delete;
    SynthBackend &operator=(const SynthBackend &) = delete;

    // A new player for the song file `smf`, replacing any other, that plays
    // on from `tick` at the next render().
    void startPlayer(const QByteArray &smf, qint64 tick);
    // Lets the running player go; its ringing notes die away naturally.
    void dropPlayer();
    // Whether render() still has something to sound: a player that has not
    // finished, or notes still ringing.
    bool isBusy() const;
    void render(float *out, int frames);
    // The tick the player has reached, or -1 when none runs.
    int playerTick() const;

private:
    SynthBackend() = default;
    static int playerEvent(void *self, _fluid_midi_event_t *event);

    _fluid_hashtable_t *m_settings = nullptr;
    _fluid_synth_t *m_synth = nullptr;
    _fluid_player_t *m_player = nullptr;
    bool m_priming = false; // the player's opening block is being skipped
};
