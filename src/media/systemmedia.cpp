#include "systemmedia.h"

#include "audioengine.h"
#include "mciinterpreter.h"

std::unique_ptr<MediaCommands> createSystemMedia()
{
    AudioEngine::Options options;
    options.openDevice = true;
    options.loadInBackground = true;
    return std::make_unique<MciInterpreter>(std::make_shared<AudioEngine>(options));
}
