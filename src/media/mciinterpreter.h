#pragma once

#include "media/mediacommands.h"

#include <QString>
#include <QStringList>

#include <memory>

class AudioEngine;

// The music command texts the game sends, carried out on our audio engine:
//   open "<path>"                         (optionally: type sequencer)
//   set "<path>" time format milliseconds (or: ms)
//   status "<path>" length | position | mode | ready | time format
//   play "<path>"                         (optionally: from <ms>)
//   seek "<path>" to <ms> | start | end   (seeking stops playback)
//   stop "<path>"                         (the position stays)
//   close "<path>" | all
// Words are matched without regard to case; the device name is the path,
// quoted when it holds blanks (a quoted name runs to the command's last
// quote, so the path may hold quotes too), compared exactly with the name
// it was opened by. Files are found ignoring the letter case of their
// names, like every data file of the game. Only one song is open at a
// time, as with a MIDI sequencer. A command that fails changes nothing and
// leaves an empty reply, so its leading number reads as 0.
class MciInterpreter : public MediaCommands
{
public:
    enum Error {
        NoError = 0,
        UnrecognizedKeyword = 259,
        UnrecognizedCommand = 261,
        InvalidDeviceName = 263,
        DeviceOpen = 265,
        MissingString = 269,
        BadInteger = 270,
        MissingParameter = 273,
        UnsupportedFunction = 274,
        FileNotFound = 275,
        OutOfRange = 282,
        InvalidFile = 296,
    };

    explicit MciInterpreter(std::shared_ptr<AudioEngine> engine);
    ~MciInterpreter() override;

    int mciSendString(const QString &command, QString &reply) override;
    bool sndPlaySound(const QString &path, unsigned flags) override;

    AudioEngine &engine() const { return *m_engine; }

private:
    int execute(const QString &command, QString &text);
    int open(const QString &device, const QStringList &args);
    int status(const QStringList &args, QString &text) const;

    std::shared_ptr<AudioEngine> m_engine;
    QString m_device; // the open song's name, empty when none is open
};
