#pragma once

#include "media/mciinterpreter.h"

#include <memory>

class AudioEngine;

// The game's media layer on this system: the command interpreter over an
// audio engine that opens the default sound device (or SDL's silent dummy
// driver when there is none) and loads the General MIDI soundfont on a
// worker thread. Construct it once at start-up and keep it until the
// program ends. Commands work at once; the music sounds once the
// synthesiser is ready.
class SystemMedia : public MciInterpreter
{
public:
    // deferLoading: the soundfont starts loading only at startLoading(), so
    // that its few hundred milliseconds of work do not compete with the
    // window's first frame.
    explicit SystemMedia(bool deferLoading = false);
    void startLoading();

private:
    explicit SystemMedia(std::shared_ptr<AudioEngine> engine);
    std::shared_ptr<AudioEngine> m_engine;
};

std::unique_ptr<MediaCommands> createSystemMedia();
