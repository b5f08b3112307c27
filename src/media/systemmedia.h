#pragma once

#include "mediacommands.h"

#include <memory>

// The game's media layer on this system: the command interpreter over an
// audio engine that opens the default sound device (or SDL's silent dummy
// driver when there is none) and loads the General MIDI soundfont in the
// background. Returns at once; construct it once at start-up and keep it
// until the program ends.
std::unique_ptr<MediaCommands> createSystemMedia();
