#pragma once

#include <QString>

// What the game needs of the system's media layer: a text-command interpreter
// for the music and a fire-and-forget wave player. The game builds command
// texts such as: open "/path/Zorurava.mid" and reads replies only through the
// leading-number rule, so this interface is all a test needs to script.
class MediaCommands
{
public:
    virtual ~MediaCommands() = default;

    // Carries out one command text. The reply (at most 254 characters
    // followed by a NUL, 255 in all) is written into `reply`, which always
    // comes back exactly 255 characters long. Returns 0 on success or a
    // non-zero error code; the game never looks at it.
    virtual int mciSendString(const QString &command, QString &reply) = 0;

    // Plays a wave file. With flags & SndAsync the call returns at once and
    // the sound plays over the music; sounds may overlap. Returns whether
    // the sound could be started; the game ignores it.
    virtual bool sndPlaySound(const QString &path, unsigned flags) = 0;

    static constexpr unsigned SndAsync = 1;
    static constexpr int ReplyLength = 255;
};
