#include "media/synthbackend.h"

#include "media/fluidsynthlibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>

namespace {

// Every call into FluidSynth goes through the library opened at run time;
// a back-end exists only when it could be opened.
const FluidSynthLibrary &fs()
{
    return *FluidSynthLibrary::get();
}

} // namespace

QStringList SynthBackend::systemSoundFonts()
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

std::unique_ptr<SynthBackend> SynthBackend::create(const QStringList &soundFonts, int sampleRate)
{
    if (!FluidSynthLibrary::get())
        return nullptr;
    fluid_settings_t *settings = fs().new_fluid_settings();
    if (!settings)
        return nullptr;
    // The player advances only with the samples we render: our clock and its
    // clock are then the same clock. No audio or MIDI driver is created.
    fs().fluid_settings_setstr(settings, "player.timing-source", "sample");
    fs().fluid_settings_setint(settings, "player.reset-synth", 1);
    fs().fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fs().fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fs().fluid_settings_setint(settings, "synth.polyphony", 96);
    fs().fluid_settings_setnum(settings, "synth.gain", 0.5);
    fs().fluid_settings_setint(settings, "synth.chorus.active", 0);
    fs().fluid_settings_setint(settings, "synth.reverb.active", 1);
    fs().fluid_settings_setint(settings, "synth.lock-memory", 0);

    fluid_synth_t *synth = fs().new_fluid_synth(settings);
    if (!synth) {
        fs().delete_fluid_settings(settings);
        return nullptr;
    }
    const bool loaded = std::any_of(soundFonts.begin(), soundFonts.end(), [synth](const QString &font) {
        return fs().fluid_synth_sfload(synth, QFile::encodeName(font).constData(), 1) != FLUID_FAILED;
    });
    if (!loaded) {
        fs().delete_fluid_synth(synth);
        fs().delete_fluid_settings(settings);
        return nullptr;
    }
    std::unique_ptr<SynthBackend> backend(new SynthBackend);
    backend->m_settings = settings;
    backend->m_synth = synth;
    return backend;
}

SynthBackend::~SynthBackend()
{
    if (m_player)
        fs().delete_fluid_player(m_player);
    fs().delete_fluid_synth(m_synth);
    fs().delete_fluid_settings(m_settings);
}

void SynthBackend::startPlayer(const QByteArray &smf, qint64 tick)
{
    dropPlayer();
    fluid_player_t *player = fs().new_fluid_player(m_synth);
    if (!player)
        return;
    if (fs().fluid_player_add_mem(player, smf.constData(), size_t(smf.size())) != FLUID_OK
        || fs().fluid_player_play(player) != FLUID_OK) {
        fs().delete_fluid_player(player);
        return;
    }
    m_player = player;
    if (tick <= 0)
        return;
    // The player reads its file only inside a render block, and refuses a
    // seek before it has. So render one block here, with the song's opening
    // notes held back, then seek: at the next block the player replays
    // programs and controllers up to the tick and plays on from there, in
    // step with our clock.
    fs().fluid_player_set_playback_callback(player, &SynthBackend::playerEvent, this);
    m_priming = true;
    float scratch[64 * Channels];
    fs().fluid_synth_write_float(m_synth, 64, scratch, 0, Channels, scratch, 1, Channels);
    m_priming = false;
    fs().fluid_player_seek(player, int(std::min<qint64>(tick, INT32_MAX)));
}

int SynthBackend::playerEvent(void *self, fluid_midi_event_t *event)
{
    auto *backend = static_cast<SynthBackend *>(self);
    if (backend->m_priming && fs().fluid_midi_event_get_type(event) == 0x90)
        return FLUID_OK;
    return fs().fluid_synth_handle_midi_event(backend->m_synth, event);
}

void SynthBackend::dropPlayer()
{
    if (!m_player)
        return;
    fs().delete_fluid_player(m_player);
    m_player = nullptr;
    // Let ringing notes die away naturally, and leave no pedal or bend
    // behind for the next play.
    for (int channel = 0; channel < 16; ++channel) {
        fs().fluid_synth_cc(m_synth, channel, 64, 0);
        fs().fluid_synth_cc(m_synth, channel, 121, 0);
    }
    fs().fluid_synth_all_notes_off(m_synth, -1);
}

bool SynthBackend::isBusy() const
{
    if (m_player && fs().fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING)
        return true;
    return fs().fluid_synth_get_active_voice_count(m_synth) > 0;
}

void SynthBackend::render(float *out, int frames)
{
    fs().fluid_synth_write_float(m_synth, frames, out, 0, Channels, out, 1, Channels);
}

int SynthBackend::playerTick() const
{
    return m_player ? fs().fluid_player_get_current_tick(m_player) : -1;
}
