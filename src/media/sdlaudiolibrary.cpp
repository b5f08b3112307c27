/*
 * Fills one process-wide table of SDL function pointers on first use and hands the same table to
 * every caller. The names are tried in order for the platform, and the table counts as usable only
 * if every listed symbol resolves.
 */
#include "media/sdlaudiolibrary.h"

#include "media/runtimelibrary.h"

#include <mutex>

const SdlAudioLibrary *SdlAudioLibrary::get()
{
    static SdlAudioLibrary table;
    static bool loaded = false;
    static std::once_flag once;
    // Callers arriving during the first load wait here, so none sees a half-filled table. A failed
    // load is not retried.
    std::call_once(once, [] {
        RuntimeLibrary library({
#if defined(_WIN32)
            "SDL2.dll",
#elif defined(__APPLE__)
            "libSDL2-2.0.0.dylib", "libSDL2.dylib",
#else
            "libSDL2-2.0.so.0", "libSDL2.so",
#endif
        });
        // The pointers outlive the local library object because QLibrary does not unload on
        // destruction.
        SdlAudioLibrary &t = table;
        loaded = library.resolve(t.SetHint, "SDL_SetHint") && library.resolve(t.SetHintWithPriority, "SDL_SetHintWithPriority")
            && library.resolve(t.InitSubSystem, "SDL_InitSubSystem") && library.resolve(t.QuitSubSystem, "SDL_QuitSubSystem")
            && library.resolve(t.OpenAudioDevice, "SDL_OpenAudioDevice")
            && library.resolve(t.CloseAudioDevice, "SDL_CloseAudioDevice")
            && library.resolve(t.PauseAudioDevice, "SDL_PauseAudioDevice")
            && library.resolve(t.GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver")
            && library.resolve(t.RWFromFile, "SDL_RWFromFile") && library.resolve(t.LoadWAV_RW, "SDL_LoadWAV_RW")
            && library.resolve(t.FreeWAV, "SDL_FreeWAV") && library.resolve(t.BuildAudioCVT, "SDL_BuildAudioCVT")
            && library.resolve(t.ConvertAudio, "SDL_ConvertAudio");
    });
    return loaded ? &table : nullptr;
}
