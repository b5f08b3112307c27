/*
 * Carries out text commands in the style of Windows' MCI, such as `open "song.mid" type
 * sequencer`, on the audio engine. mciSendString() passes a command to execute(), which splits it,
 * checks verb and device, and then calls the engine or returns an error code. m_device holds the
 * name of the one open song and is empty when there is none; the other commands must repeat that
 * name. sndPlaySound() stands apart and handles the wave sounds.
 */
#include "media/mciinterpreter.h"

#include "media/audioengine.h"
#include "media/midifile.h"

#include "platform/appfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cmath>

namespace {

// Splits `verb device args…`; the device may be quoted to hold blanks.
// The device is a path, and a path may hold a double quote of its own
// ("/home/a\"b/Zorurava.mid"), while the words after it never do: so a
// quoted name runs to the last quote of the command.
bool splitCommand(const QString &command, QString &verb, QString &device, QStringList &args)
{
    // `open "a b.mid" type sequencer` gives the verb open, the device a b.mid and the words type
    // and sequencer.
    const QString text = command.trimmed();
    qsizetype pos = 0;
    while (pos < text.size() && !text.at(pos).isSpace())
        ++pos;
    verb = text.left(pos).toLower();
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    if (pos < text.size() && text.at(pos) == QLatin1Char('"')) {
        const qsizetype close = text.lastIndexOf(QLatin1Char('"'));
        // The last quote is the opening one, so the name was never closed.
        if (close <= pos)
            return false;
        device = text.mid(pos + 1, close - pos - 1);
        pos = close + 1;
        // Something is glued to the closing quote, as in `"a.mid"x`.
        if (pos < text.size() && !text.at(pos).isSpace())
            return false;
    } else {
        const qsizetype start = pos;
        while (pos < text.size() && !text.at(pos).isSpace())
            ++pos;
        device = text.mid(start, pos - start);
    }
    // The verb and these words are lowered for comparison, while the device keeps its case because
    // it is a path. Repeated blanks leave no empty words.
    args = text.mid(pos).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return true;
}

bool parseMilliseconds(const QString &word, double &ms)
{
    bool ok = false;
    const qlonglong value = word.toLongLong(&ok);
    // Whole numbers from 0 up are accepted; "1.5", "-3" and "abc" fail and leave ms untouched.
    if (!ok || value < 0)
        return false;
    ms = double(value);
    return true;
}

QString millisecondsText(double ms)
{
    // Rounded down, so 1234.9 reads as "1234" and a position is not reported before it is reached.
    return QString::number(qint64(std::floor(ms)));
}

} // namespace

MciInterpreter::MciInterpreter(std::shared_ptr<AudioEngine> engine)
    : m_engine(std::move(engine))
{
}

MciInterpreter::~MciInterpreter() = default;

int MciInterpreter::mciSendString(const QString &command, QString &reply)
{
    QString text;
    const int result = execute(command, text);
    if (result != NoError)
        text.clear();
    // Leaves room for at least one closing null. The reply is ReplyLength characters long whatever
    // the outcome: "1234" is followed by ReplyLength - 4 nulls, and an error gives nulls alone.
    text.truncate(ReplyLength - 1);
    reply = text + QString(ReplyLength - text.size(), QChar(0));
    return result;
}

int MciInterpreter::execute(const QString &command, QString &text)
{
    QString verb, device;
    QStringList args;
    if (!splitCommand(command, verb, device, args))
        return MissingString;
    if (verb.isEmpty())
        return UnrecognizedCommand;
    static const QStringList verbs = {QStringLiteral("open"), QStringLiteral("set"),
                                      QStringLiteral("status"), QStringLiteral("play"),
                                      QStringLiteral("seek"), QStringLiteral("stop"),
                                      QStringLiteral("close")};
    // Checked before the device, so an unknown verb is reported as such even when no device
    // follows. The end of this method also relies on it: what is left there can only be stop or
    // close.
    if (!verbs.contains(verb))
        return UnrecognizedCommand;
    if (device.isEmpty())
        return InvalidDeviceName;

    if (verb == QLatin1String("open"))
        return open(device, args);

    // Handled before the name check below, which "all" would fail; it succeeds even when nothing
    // is open.
    if (verb == QLatin1String("close") && device.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0
        && args.isEmpty()) {
        if (!m_device.isEmpty())
            m_engine->unloadSong();
        m_device.clear();
        return NoError;
    }
    // Compared exactly, letter case included, with the name given to open, not with the path found
    // on disk.
    if (m_device.isEmpty() || device != m_device)
        return InvalidDeviceName;

    if (verb == QLatin1String("status"))
        return status(args, text);

    if (verb == QLatin1String("set")) {
        if (args.size() != 3 || args[0] != QLatin1String("time") || args[1] != QLatin1String("format"))
            return UnrecognizedKeyword;
        // Milliseconds are the only format this device speaks.
        if (args[2] != QLatin1String("milliseconds") && args[2] != QLatin1String("ms"))
            return UnsupportedFunction;
        return NoError;
    }

    if (verb == QLatin1String("play")) {
        // Negative means that no start was given, and play goes on from the current position.
        double from = -1.0;
        if (args.size() == 2 && args[0] == QLatin1String("from")) {
            if (!parseMilliseconds(args[1], from))
                return BadInteger;
            // Refused before the engine is touched: with a song of 60000 ms, `from 70000` fails
            // and whatever is playing goes on, while `from 60000` is accepted.
            if (from > m_engine->lengthMs())
                return OutOfRange;
        } else if (!args.isEmpty()) {
            return UnrecognizedKeyword;
        }
        if (from >= 0.0)
            m_engine->seek(from);
        m_engine->play();
        return NoError;
    }

    if (verb == QLatin1String("seek")) {
        // A lone `to` lacks its target and gives MissingParameter; no words at all, or `seek
        // song.mid 500`, give UnrecognizedKeyword.
        if (args.size() != 2 || args[0] != QLatin1String("to"))
            return args.size() == 1 && args[0] == QLatin1String("to") ? MissingParameter : UnrecognizedKeyword;
        double to = 0.0;
        if (args[1] == QLatin1String("start"))
            to = 0.0;
        else if (args[1] == QLatin1String("end"))
            to = m_engine->lengthMs();
        else if (!parseMilliseconds(args[1], to))
            return BadInteger;
        else if (to > m_engine->lengthMs())
            return OutOfRange;
        // The engine's seek also stops the song, so a play command must follow for it to sound.
        m_engine->seek(to);
        return NoError;
    }

    // Only stop and close get this far, and neither takes further words.
    if (!args.isEmpty())
        return UnrecognizedKeyword;
    if (verb == QLatin1String("stop")) {
        m_engine->stop();
        return NoError;
    }
    // close
    m_engine->unloadSong();
    m_device.clear();
    return NoError;
}

int MciInterpreter::open(const QString &device, const QStringList &args)
{
    // The type may be left out, but if given it must be exactly `type sequencer`.
    if (!args.isEmpty() && args != QStringList{QStringLiteral("type"), QStringLiteral("sequencer")})
        return UnrecognizedKeyword;
    if (!m_device.isEmpty())
        return DeviceOpen; // one song at a time, and not the same one twice
    // The name stays as the game wrote it; only the file on disk may differ
    // in letter case (a folder copied through a system that changed it).
    QFile file(AppFolderPaths::resolveIgnoringCase(device));
    if (!file.open(QIODevice::ReadOnly))
        return FileNotFound;
    const QByteArray bytes = file.readAll();
    const MidiFile midi = MidiFile::fromBytes(bytes);
    // The file is read and parsed before anything changes, so a failed open leaves the engine and
    // m_device as they were.
    if (!midi.isValid())
        return InvalidFile;
    m_engine->loadSong(bytes, midi);
    m_device = device;
    return NoError;
}

int MciInterpreter::status(const QStringList &args, QString &text) const
{
    // Joined again, so that the two-word item `time format` can be compared like the others.
    const QString item = args.join(QLatin1Char(' '));
    if (item == QLatin1String("length"))
        text = millisecondsText(m_engine->lengthMs());
    else if (item == QLatin1String("position"))
        text = millisecondsText(m_engine->positionMs());
    else if (item == QLatin1String("mode"))
        text = m_engine->isPlaying() ? QStringLiteral("playing") : QStringLiteral("stopped");
    else if (item == QLatin1String("ready"))
        text = QStringLiteral("true");
    else if (item == QLatin1String("time format"))
        text = QStringLiteral("milliseconds");
    else if (item.isEmpty())
        return MissingParameter;
    else
        return UnrecognizedKeyword;
    return NoError;
}

bool MciInterpreter::sndPlaySound(const QString &path, unsigned flags)
{
    if (path.isEmpty()) {
        m_engine->stopWaves(); // an empty name silences the sounds in play
        return true;
    }
    // Returns false when the sound cannot be decoded; sounds already in play are left alone.
    if (!m_engine->playWave(AppFolderPaths::resolveIgnoringCase(path)))
        return false;
    // Without an open device nothing may be pulling samples, so the voices would not run out and
    // the wait would last its full 30 seconds; an empty driver name therefore skips it.
    if (!(flags & SndAsync) && !m_engine->driverName().isEmpty()) {
        // A synchronous call returns when the sound has played out (bounded,
        // in case the device stalls).
        QElapsedTimer waited;
        waited.start();
        // Waits for every active voice, not just the one started here, and blocks the calling
        // thread meanwhile.
        while (m_engine->activeWaveVoices() > 0 && waited.elapsed() < 30000)
            QThread::msleep(20);
    }
    return true;
}
