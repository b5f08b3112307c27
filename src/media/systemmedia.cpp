/*
 * Builds the audio engine that opens a device and loads in the background, and hands it to the
 * command interpreter.
 */
#include "media/systemmedia.h"

#include "media/audioengine.h"

namespace {

std::shared_ptr<AudioEngine> systemEngine(bool deferLoading)
{
    AudioEngine::Options options;
    options.openDevice = true;
    options.loadInBackground = true;
    options.deferLoading = deferLoading;
    return std::make_shared<AudioEngine>(options);
}

}

SystemMedia::SystemMedia(bool deferLoading)
    : SystemMedia(systemEngine(deferLoading))
{
}

// The base class is initialised first and takes the pointer before the member moves from it.
SystemMedia::SystemMedia(std::shared_ptr<AudioEngine> engine)
    : MciInterpreter(engine)
    , m_engine(std::move(engine))
{
}

void SystemMedia::startLoading()
{
    m_engine->startLoading();
}

std::unique_ptr<MediaCommands> createSystemMedia()
{
    return std::make_unique<SystemMedia>();
}
