/*
 * Fills one shared table with FluidSynth's functions, looked up by name in the first library that
 * can be opened, and hands it out only when every lookup succeeded. The work happens once per
 * process, and a failure is remembered rather than tried again.
 */
#include "media/fluidsynthlibrary.h"

#include "media/runtimelibrary.h"

#include <mutex>

const FluidSynthLibrary *FluidSynthLibrary::get()
{
    static FluidSynthLibrary table;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // The names carrying the major version come first; the plain ones are the fallback.
        RuntimeLibrary library({
#if defined(_WIN32)
            "libfluidsynth-3.dll", "fluidsynth.dll",
#elif defined(__APPLE__)
            "libfluidsynth.3.dylib", "libfluidsynth.dylib",
#else
            "libfluidsynth.so.3", "libfluidsynth.so",
#endif
        });
        FluidSynthLibrary &t = table;
// One name serves as both the table's member and the symbol to look up, so the two cannot drift
// apart.
#define VODUZ_RESOLVE(f) library.resolve(t.f, #f)
        // The chain stops at the first missing symbol and may leave the table half filled; callers
        // then get nullptr, since loaded stays false.
        const bool complete = VODUZ_RESOLVE(new_fluid_settings) && VODUZ_RESOLVE(delete_fluid_settings)
            && VODUZ_RESOLVE(fluid_settings_setint) && VODUZ_RESOLVE(fluid_settings_setnum)
            && VODUZ_RESOLVE(fluid_settings_setstr) && VODUZ_RESOLVE(fluid_set_log_function)
            && VODUZ_RESOLVE(new_fluid_synth) && VODUZ_RESOLVE(delete_fluid_synth)
            && VODUZ_RESOLVE(fluid_synth_sfload) && VODUZ_RESOLVE(fluid_synth_write_float)
            && VODUZ_RESOLVE(fluid_synth_cc) && VODUZ_RESOLVE(fluid_synth_all_notes_off)
            && VODUZ_RESOLVE(fluid_synth_get_active_voice_count) && VODUZ_RESOLVE(fluid_synth_handle_midi_event)
            && VODUZ_RESOLVE(fluid_midi_event_get_type) && VODUZ_RESOLVE(new_fluid_player)
            && VODUZ_RESOLVE(delete_fluid_player) && VODUZ_RESOLVE(fluid_player_add_mem)
            && VODUZ_RESOLVE(fluid_player_play) && VODUZ_RESOLVE(fluid_player_seek)
            && VODUZ_RESOLVE(fluid_player_get_status) && VODUZ_RESOLVE(fluid_player_get_current_tick)
            && VODUZ_RESOLVE(fluid_player_set_playback_callback);
#undef VODUZ_RESOLVE
        if (!complete)
            return;
        // It would otherwise print its warnings on the game's console.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            t.fluid_set_log_function(level, nullptr, nullptr);
        loaded = true;
    });
    return loaded ? &table : nullptr;
}
