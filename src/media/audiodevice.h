#pragma once

#include <QString>

#include <memory>

// The sound device, opened through SDL loaded at run time: SDL's audio
// thread asks for every buffer by calling the render function it was opened
// with. Where no device can be opened, SDL's dummy driver takes its place; it
// consumes audio in real time, so the song still advances and ends, silently.
class AudioDevice
{
public:
    // Fills `frames` interleaved float frames; called on SDL's audio thread.
    using Render = void (*)(void *context, float *out, int frames);

    struct Format
    {
        int sampleRate = 0;
        int channels = 0;
        int bufferFrames = 0;
    };

    // Opens the default device (or the dummy driver) and starts pulling.
    // Null when SDL is missing or not even the dummy driver opens.
    static std::unique_ptr<AudioDevice> open(const Format &format, Render render, void *context);

    // Closes the device; returns once a running render call has finished.
    ~AudioDevice();
    AudioDevice(const AudioDevice &) = delete;
    AudioDevice &operator=(const AudioDevice &) = delete;

    // The SDL audio driver in use ("dummy" when no device could be opened).
    QString driverName() const { return m_driver; }

private:
    AudioDevice(Render render, void *context);
    bool tryOpen(const Format &format);
    static void callback(void *self, unsigned char *stream, int bytes);

    Render m_render;
    void *m_context;
    int m_channels = 0;
    unsigned m_device = 0;
    QString m_driver;
};
