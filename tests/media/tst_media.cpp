/*
 * Drives the media layer with the command strings the game sends and checks the replies, the
 * song's clock and the rendered samples. pullEngine makes an engine without a device, a Session
 * puts the command interpreter on top, and pull moves time on by rendering, so a position depends
 * on the audio asked for and not on the speed of the machine. The MIDI reader is tested on its
 * own, against known lengths and against FluidSynth's player. Tests that have to hear music are
 * skipped where no soundfont is installed. The last test plays in real time through SDL's dummy
 * driver.
 */
#include "media/audioengine.h"
#include "media/mciinterpreter.h"
#include "media/midifile.h"
#include "media/wavebank.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fluidsynth.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The build has to define this macro as a string literal, because QStringLiteral accepts nothing
// else.
const QString fixtures = QStringLiteral(VODUZ_FIXTURE_DIR);

QString fixture(const QString &name)
{
    return fixtures + QLatin1Char('/') + name;
}

// The game reads replies only through this rule: leading blanks, then the
// longest leading decimal number; anything else reads as 0.
double leadingNumber(const QString &text)
{
    // A reply is padded with NULs, so converting the whole text would fail; the captured part
    // alone is converted. "1500" with its padding gives 1500, "stopped" gives 0, and an empty
    // reply gives 0 as well.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// Quotes a path so that blanks in it do not end the name. Quotes inside the path are passed on
// unchanged, which the path tests rely on.
QString q(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

// Without a device nothing but pull asks for samples, and with loading in the foreground a test
// can ask hasSynth() right away. A list with one missing font gives an engine without instruments,
// whose clock still runs.
std::shared_ptr<AudioEngine> pullEngine(const QStringList &soundFonts = {})
{
    AudioEngine::Options options;
    options.openDevice = false;
    options.loadInBackground = false;
    options.soundFonts = soundFonts;
    return std::make_shared<AudioEngine>(options);
}

// Renders `ms` of audio in device-sized blocks and returns it.
std::vector<float> pull(AudioEngine &engine, double ms)
{
    // Rounded to whole frames, and a frame holds one sample per channel. At 44100 frames a second,
    // 100 ms are 4410 frames, or 8820 stereo samples.
    const int frames = int(std::lround(ms * AudioEngine::SampleRate / 1000.0));
    std::vector<float> out(size_t(frames) * AudioEngine::Channels);
    for (int done = 0; done < frames;) {
        // The last block is cut to what is left, so the engine's clock moves by exactly the
        // requested time and not by a full block.
        const int n = std::min(AudioEngine::BufferFrames, frames - done);
        engine.render(out.data() + size_t(done) * AudioEngine::Channels, n);
        done += n;
    }
    return out;
}

// Measures loudness over the samples of both channels together. An empty buffer counts as silence,
// which avoids a division by zero.
double rms(const std::vector<float> &s)
{
    double sum = 0.0;
    for (float v : s)
        sum += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

// Keeps one engine, the interpreter that works on it and the last reply together, so a test can
// send commands and look at the engine behind them. The result of send is 0 for success.
struct Session
{
    std::shared_ptr<AudioEngine> engine;
    MciInterpreter mci;
    QString reply;

    explicit Session(std::shared_ptr<AudioEngine> e)
        : engine(e)
        , mci(e)
    {
    }
    int send(const QString &command) { return mci.mciSendString(command, reply); }
    // The result code is ignored, as a failed command leaves an empty reply and so reads as 0.
    double number(const QString &command)
    {
        send(command);
        return leadingNumber(reply);
    }
};

bool haveSoundFont()
{
    return !AudioEngine::systemSoundFonts().isEmpty();
}

} // namespace

class MediaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void midiReaderLength_data();
    void midiReaderLength();
    void midiReaderAgreesWithFluidSynth_data();
    void midiReaderAgreesWithFluidSynth();
    void midiReaderRejectsBrokenFiles_data();
    void midiReaderRejectsBrokenFiles();

    void commandTable_data();
    void commandTable();
    void replyIsAlways255CharactersEndingInNul();

    void positionFollowsRenderedAudio();
    void stopKeepsPositionAndPlayResumes();
    void loopCheckRestartsSongWithSoundEachPass();
    void musicOffNearTheEndStaysOff_data();
    void musicOffNearTheEndStaysOff();
    void dataFilesOpenWhateverTheirPath_data();
    void dataFilesOpenWhateverTheirPath();
    void unreadableSongLeavesEveryCommandFailing();
    void musicWithoutSoundFontRunsSilently();
    void unreadableSoundFontFallsBackToTheNext();

    void waveMixedOverMusic();
    void twoWavesOverlap();
    void badWaveFilesAreRefusedQuietly();

    void dummyDriverTakesOverWithoutDevice();
};

void MediaTest::initTestCase()
{
    // Set once before any test creates an engine, so that a run does not depend on the sound
    // hardware of the machine.
    qputenv("SDL_AUDIODRIVER", "dummy");
    // A null function drops the messages of that level. Broken songs and fonts are loaded on
    // purpose here, and FluidSynth would report each of them.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

void MediaTest::midiReaderLength_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("tracks");
    QTest::addColumn<qint64>("ticks");
    QTest::addColumn<double>("lengthMs");
    QTest::addColumn<double>("probeMs");
    QTest::addColumn<qint64>("probeTick");

    // Probes fall after a tempo change, where a reader that ignores the map goes wrong.
    QTest::newRow("format 0, running status, tempo doubles")
        << "format0_tempo.mid" << 0 << 1 << qint64(1920) << 1500.0 << 1250.0 << qint64(1440);
    QTest::newRow("format 1, tempo track ends first")
        << "format1_tempo.mid" << 1 << 2 << qint64(480) << 3000.0 << 2500.0 << qint64(432);
    QTest::newRow("one-second loop") << "loop_1s.mid" << 0 << 1 << qint64(192) << 1000.0 << 500.0 << qint64(96);
}

void MediaTest::midiReaderLength()
{
    QFETCH(QString, file);
    QFETCH(int, format);
    QFETCH(int, tracks);
    QFETCH(qint64, ticks);
    QFETCH(double, lengthMs);
    QFETCH(double, probeMs);
    QFETCH(qint64, probeTick);

    const MidiFile midi = MidiFile::fromFile(fixture(file));
    QVERIFY2(midi.isValid(), qPrintable(midi.errorText()));
    QCOMPARE(midi.format(), format);
    QCOMPARE(midi.trackCount(), tracks);
    QCOMPARE(midi.totalTicks(), ticks);
    QCOMPARE(midi.lengthMs(), lengthMs);
    // Converted in both directions, so an error in one of the two would show even if the other is
    // right. The end of the song has to fall on the last tick.
    QCOMPARE(midi.msToTick(probeMs), probeTick);
    QCOMPARE(midi.tickToMs(probeTick), probeMs);
    QCOMPARE(midi.msToTick(midi.lengthMs()), ticks);
}

void MediaTest::midiReaderAgreesWithFluidSynth_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("format 0") << "format0_tempo.mid";
    QTest::newRow("format 1") << "format1_tempo.mid";
    QTest::newRow("loop") << "loop_1s.mid";
    QTest::newRow("the game's carol") << QStringLiteral(VODUZ_DATA_DIR "/Zorurava.mid");
}

// The synthesiser's player is the one that plays the song; our reader must
// agree with it on the length and on where each millisecond falls.
void MediaTest::midiReaderAgreesWithFluidSynth()
{
    QFETCH(QString, file);
    // Fixture names are relative and get the fixture folder; the carol already comes with its own
    // folder.
    if (QFileInfo(file).isRelative())
        file = fixture(file);
    if (!QFileInfo::exists(file))
        QSKIP("song not there");
    const MidiFile midi = MidiFile::fromFile(file);
    QVERIFY(midi.isValid());

    fluid_settings_t *settings = new_fluid_settings();
    // Ties the player's time to the samples rendered. With the system timer it would run in real
    // time and the loop below could not count milliseconds from its blocks. The settings are made
    // before the synthesiser that takes them.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setnum(settings, "synth.sample-rate", AudioEngine::SampleRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t *synth = new_fluid_synth(settings); // no soundfont: timing only
    fluid_player_t *player = new_fluid_player(synth);
    QCOMPARE(fluid_player_add(player, QFile::encodeName(file).constData()), FLUID_OK);
    QCOMPARE(fluid_player_play(player), FLUID_OK);

    const int block = 64;
    std::vector<float> left(block), right(block);
    // Four fifths into the song lies behind the tempo change in the format 0 fixture: 1200 ms,
    // where the change comes at 1000 ms.
    const double probeMs = midi.lengthMs() * 0.8;
    int rendered = 0;
    int probeTick = -1;
    double endMs = -1.0;
    // The player reports itself done only some time after the last event
    // (it lets notes ring out), so the end is where its tick reaches the
    // song's last tick.
    while (rendered < AudioEngine::SampleRate * 600) {
        fluid_synth_write_float(synth, block, left.data(), 0, 1, right.data(), 0, 1);
        rendered += block;
        const double ms = rendered * 1000.0 / AudioEngine::SampleRate;
        if (probeTick < 0 && ms >= probeMs)
            probeTick = fluid_player_get_current_tick(player);
        if (fluid_player_get_current_tick(player) >= fluid_player_get_total_ticks(player)) {
            endMs = ms;
            break;
        }
    }
    // Read before the player is deleted. The objects go in the reverse order of their creation,
    // since the player uses the synthesiser and that uses the settings.
    const int totalTicks = fluid_player_get_total_ticks(player);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);

    QCOMPARE(qint64(totalTicks), midi.totalTicks());
    QVERIFY2(endMs > 0, "the player never reached the end");
    // The player works in 64-sample steps (1.45 ms) and re-anchors its clock
    // at each tempo change: allow a few steps.
    QVERIFY2(std::abs(endMs - midi.lengthMs()) < 10.0,
             qPrintable(QStringLiteral("player ended at %1 ms, reader says %2 ms").arg(endMs).arg(midi.lengthMs())));
    const qint64 expectedTick = midi.msToTick(probeMs);
    // Despite its name this is the number of ticks in 10 ms at the probe, about seven of the
    // player's steps. In the fast part of the format 0 song that allows about 19 ticks; a slow
    // song still gets 2.
    const double ticksPerStep = double(midi.msToTick(probeMs + 10.0) - expectedTick);
    QVERIFY2(std::abs(probeTick - expectedTick) <= std::max(2.0, ticksPerStep),
             qPrintable(QStringLiteral("player at tick %1, reader says %2").arg(probeTick).arg(expectedTick)));
}

void MediaTest::midiReaderRejectsBrokenFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("track runs past the end") << "truncated.mid";
    QTest::newRow("data byte without status") << "no_status.mid";
    QTest::newRow("not a MIDI file") << "not_midi.mid";
    QTest::newRow("missing") << "no-such-song.mid";
}

// A refused file has to give a reason and a length of 0, so that code which asks for the length
// without checking gets a harmless number.
void MediaTest::midiReaderRejectsBrokenFiles()
{
    QFETCH(QString, file);
    const MidiFile midi = MidiFile::fromFile(fixture(file));
    QVERIFY(!midi.isValid());
    QVERIFY(!midi.errorText().isEmpty());
    QCOMPARE(midi.lengthMs(), 0.0);
}

void MediaTest::commandTable_data()
{
    // `before` runs first (its results unchecked); then `command` must give
    // `ok`, a reply whose leading number is `number` (or whose text is
    // `text`, when given), and leave the device open or not, at `position`.
    // %1 stands for the quoted song path, %2 for a quoted path never opened.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("openAfter");
    QTest::addColumn<bool>("playingAfter");

    // Two common starting states. Rows that begin with playing and expect a failure also show that
    // a refused command does not disturb the song.
    const QStringList opened{QStringLiteral("open %1")};
    const QStringList playing{QStringLiteral("open %1"), QStringLiteral("play %1")};

    QTest::newRow("open") << QStringList() << "open %1" << true << 0.0 << "" << true << false;
    QTest::newRow("open as sequencer") << QStringList() << "open %1 type sequencer" << true << 0.0 << "" << true << false;
    QTest::newRow("open twice") << opened << "open %1" << false << 0.0 << "" << true << false;
    QTest::newRow("open missing file") << QStringList() << "open %2" << false << 0.0 << "" << false << false;
    QTest::newRow("open with unknown option") << QStringList() << "open %1 shareable" << false << 0.0 << "" << false << false;
    QTest::newRow("time format ms") << opened << "set %1 time format milliseconds" << true << 0.0 << "" << true << false;
    QTest::newRow("other time format") << opened << "set %1 time format smpte 30" << false << 0.0 << "" << true << false;
    QTest::newRow("length") << opened << "status %1 length" << true << 1500.0 << "1500" << true << false;
    QTest::newRow("position at open") << opened << "status %1 position" << true << 0.0 << "0" << true << false;
    QTest::newRow("mode stopped") << opened << "status %1 mode" << true << 0.0 << "stopped" << true << false;
    QTest::newRow("mode playing") << playing << "status %1 mode" << true << 0.0 << "playing" << true << true;
    QTest::newRow("play") << opened << "play %1" << true << 0.0 << "" << true << true;
    QTest::newRow("play while playing") << playing << "play %1" << true << 0.0 << "" << true << true;
    QTest::newRow("words in any case") << opened << "PLAY %1" << true << 0.0 << "" << true << true;
    QTest::newRow("stop") << playing << "stop %1" << true << 0.0 << "" << true << false;
    QTest::newRow("seek stops playback") << playing << "seek %1 to 0" << true << 0.0 << "" << true << false;
    // The refusal has to come before playback is stopped: a valid seek stops the song, this one
    // leaves it playing.
    QTest::newRow("seek past the end") << playing << "seek %1 to 99999" << false << 0.0 << "" << true << true;
    QTest::newRow("seek without target") << playing << "seek %1 to" << false << 0.0 << "" << true << true;
    QTest::newRow("seek to a word") << playing << "seek %1 to soon" << false << 0.0 << "" << true << true;
    QTest::newRow("unknown command") << playing << "pause %1" << false << 0.0 << "" << true << true;
    QTest::newRow("unknown status item") << opened << "status %1 volume" << false << 0.0 << "" << true << false;
    QTest::newRow("length of a device never opened") << QStringList() << "status %1 length" << false << 0.0 << "" << false << false;
    QTest::newRow("other device") << playing << "stop %2" << false << 0.0 << "" << true << true;
    QTest::newRow("missing closing quote") << playing << "stop \"/tmp/x.mid" << false << 0.0 << "" << true << true;
    QTest::newRow("empty command") << playing << "" << false << 0.0 << "" << true << true;
    QTest::newRow("close") << playing << "close %1" << true << 0.0 << "" << false << false;
    QTest::newRow("length after close") << QStringList{QStringLiteral("open %1"), QStringLiteral("close %1")}
                                        << "status %1 length" << false << 0.0 << "" << false << false;
    QTest::newRow("close all") << playing << "close all" << true << 0.0 << "" << false << false;
    QTest::newRow("reopen after close") << QStringList{QStringLiteral("open %1"), QStringLiteral("close %1")}
                                        << "open %1" << true << 0.0 << "" << true << false;
}

void MediaTest::commandTable()
{
    QFETCH(QStringList, before);
    QFETCH(QString, command);
    QFETCH(bool, ok);
    QFETCH(double, number);
    QFETCH(QString, text);
    QFETCH(bool, openAfter);
    QFETCH(bool, playingAfter);

    const QString song = q(fixture(QStringLiteral("format0_tempo.mid")));
    const QString other = q(fixture(QStringLiteral("absent.mid")));
    Session s(pullEngine({QStringLiteral("/nonexistent.sf2")})); // the table needs no instruments
    // Takes its text by value, so the table's string stays as it is. Plain replacement leaves a
    // command without markers, such as "close all", unchanged.
    const auto expand = [&](QString c) {
        return c.replace(QLatin1String("%1"), song).replace(QLatin1String("%2"), other);
    };
    for (const QString &c : before)
        s.send(expand(c));
    // Taken after the preparing commands and before the one under test. For a second open of the
    // same song it is 1500, and it has to stay so after the refusal.
    const double lengthBefore = s.engine->lengthMs();

    const int result = s.send(expand(command));
    QCOMPARE(result == 0, ok);
    QCOMPARE(leadingNumber(s.reply), number);
    if (!text.isEmpty())
        QCOMPARE(QString(s.reply).remove(QChar(0)), text);
    // A failed command must answer with nothing but NULs. Removing them changes the reply in
    // place, which is why the number and the text are checked earlier.
    if (!ok) {
        QVERIFY(s.reply.remove(QChar(0)).isEmpty());
        QCOMPARE(s.engine->lengthMs(), lengthBefore);
    }
    QCOMPARE(s.engine->hasSong(), openAfter);
    QCOMPARE(s.engine->isPlaying(), playingAfter);
}

void MediaTest::replyIsAlways255CharactersEndingInNul()
{
    Session s(pullEngine({QStringLiteral("/nonexistent.sf2")}));
    const QString song = q(fixture(QStringLiteral("format1_tempo.mid")));
    for (const QString &command : {QStringLiteral("open %1"), QStringLiteral("status %1 length"),
                                   QStringLiteral("bogus %1"), QStringLiteral("close %1")}) {
        // Old text is put in first, so a command that forgot to write its reply would be caught by
        // the length check. The bogus command shows that a failure fills the reply too.
        s.reply = QStringLiteral("stale");
        s.send(command.arg(song));
        QCOMPARE(s.reply.size(), MediaCommands::ReplyLength);
        QCOMPARE(s.reply.back(), QChar(0));
    }
    s.send(QStringLiteral("open %1").arg(song));
    s.send(QStringLiteral("status %1 length").arg(song));
    QVERIFY(s.reply.startsWith(QStringLiteral("3000")));
    // The text ends right after its last digit, as the game would otherwise read further
    // characters into it.
    QCOMPARE(s.reply.at(4), QChar(0));
}

void MediaTest::positionFollowsRenderedAudio()
{
    Session s(pullEngine());
    const QString song = q(fixture(QStringLiteral("format1_tempo.mid")));
    QCOMPARE(s.send(QStringLiteral("open %1").arg(song)), 0);
    s.send(QStringLiteral("play %1").arg(song));
    // Nothing rendered yet: the song has not moved, whatever the wall clock says.
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 0.0);
    pull(*s.engine, 1000.0);
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 1000.0);
    // A seek is exact at once, although the synthesiser only sees it at its next block.
    s.send(QStringLiteral("seek %1 to 0").arg(song));
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 0.0);
    // The seek also stopped the song, so rendering another 300 ms must not move it from 0.
    pull(*s.engine, 300.0);
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 0.0);
    // Seeking into the middle and playing: the synthesiser's player follows
    // to the same place in the song (within one of its 1.45 ms steps).
    s.send(QStringLiteral("seek %1 to 2500").arg(song));
    s.send(QStringLiteral("play %1").arg(song));
    // From 2500 ms on, 250 ms of audio lead to 2750.
    pull(*s.engine, 250.0);
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 2750.0);
    // The engine uses whatever soundfont the system has. Without one there is no player to
    // compare, and the position checks above still count.
    if (s.engine->hasSynth()) {
        const MidiFile midi = MidiFile::fromFile(fixture(QStringLiteral("format1_tempo.mid")));
        QVERIFY(std::abs(s.engine->playerTick() - midi.msToTick(2750.0)) <= 1);
    }
}

void MediaTest::stopKeepsPositionAndPlayResumes()
{
    if (!haveSoundFont())
        QSKIP("no General MIDI soundfont on this system");
    Session s(pullEngine());
    const QString song = q(fixture(QStringLiteral("format1_tempo.mid")));
    s.send(QStringLiteral("open %1").arg(song));
    s.send(QStringLiteral("play %1").arg(song));
    QVERIFY(rms(pull(*s.engine, 600.0)) > 0.001);
    s.send(QStringLiteral("stop %1").arg(song));
    const double stoppedAt = s.number(QStringLiteral("status %1 position").arg(song));
    QCOMPARE(stoppedAt, 600.0);
    // Stopped: the notes die away and the position holds.
    pull(*s.engine, 2000.0);
    QVERIFY(rms(pull(*s.engine, 200.0)) < 1e-4);
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), stoppedAt);
    // "あり" again: playing resumes from there (notes held across the stop
    // are not struck again; the next note comes at 1200 ms).
    s.send(QStringLiteral("play %1").arg(song));
    // 800 ms take the song from 600 to 1400 ms, past the note at 1200, so there is something to
    // hear again.
    QVERIFY(rms(pull(*s.engine, 800.0)) > 0.001);
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), stoppedAt + 800.0);
    const MidiFile midi = MidiFile::fromFile(fixture(QStringLiteral("format1_tempo.mid")));
    QVERIFY(std::abs(s.engine->playerTick() - midi.msToTick(stoppedAt + 800.0)) <= 1);
}

void MediaTest::loopCheckRestartsSongWithSoundEachPass()
{
    if (!haveSoundFont())
        QSKIP("no General MIDI soundfont on this system");
    Session s(pullEngine());
    const QString song = q(fixture(QStringLiteral("loop_1s.mid")));
    // Start-up as the game does it.
    s.send(QStringLiteral("open %1").arg(song));
    s.send(QStringLiteral("set %1 time format milliseconds").arg(song));
    const double bgmLength = s.number(QStringLiteral("status %1 length").arg(song));
    QCOMPARE(bgmLength, 1000.0);
    s.send(QStringLiteral("play %1").arg(song));

    // The 500 ms timer: each tick renders half a second, then runs the loop check.
    int restarts = 0;
    // Set at the start and after each restart, so that the first half second of a pass is measured
    // once, before the loop check runs.
    bool passJustStarted = true;
    std::vector<double> passOpenings; // loudness of the first half second of each pass
    double last = 0.0;
    for (int tick = 0; tick < 9; ++tick) {
        const double energy = rms(pull(*s.engine, 500.0));
        if (passJustStarted) {
            passOpenings.push_back(energy);
            // The synthesiser started over with our clock: half a second in.
            QVERIFY(std::abs(s.engine->playerTick() - 96) <= 1);
            passJustStarted = false;
        }
        const double position = s.number(QStringLiteral("status %1 position").arg(song));
        QVERIFY(position <= bgmLength);
        // The position stops at the length and does not run past it, so the check meets the exact
        // end and restarts from there.
        if (position >= bgmLength) {
            QVERIFY(!s.engine->isPlaying()); // it ended and waits at the end
            s.send(QStringLiteral("seek %1 to 0").arg(song));
            QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 0.0);
            s.send(QStringLiteral("play %1").arg(song));
            ++restarts;
            passJustStarted = true;
            last = 0.0;
        } else {
            QVERIFY(position > last);
            last = position;
        }
    }
    // 4.5 s of ticks over a 1 s song: it ends and restarts on every second tick.
    QCOMPARE(restarts, 4);
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 500.0);
    QCOMPARE(int(passOpenings.size()), 5);
    for (size_t i = 0; i < passOpenings.size(); ++i) {
        QVERIFY2(passOpenings[i] > 0.01, qPrintable(QStringLiteral("pass %1 was silent").arg(i + 1)));
        // A later pass may differ a little as notes still ring, but less than half the first
        // loudness means that its notes were not struck again.
        QVERIFY(passOpenings[i] > passOpenings[0] * 0.5);
    }
}

// The game's loop check runs every 500 ms; the player may choose "なし" at
// any moment between two checks, also after the song's clock has run out
// but before the check has seen it.
void MediaTest::musicOffNearTheEndStaysOff_data()
{
    QTest::addColumn<double>("stopAfter"); // ms after the check that saw 600 of 1000
    QTest::newRow("200 ms before the end") << 200.0;
    QTest::newRow("at the end") << 400.0;
    QTest::newRow("50 ms after the end") << 450.0;
    QTest::newRow("just before the next check") << 499.0;
}

void MediaTest::musicOffNearTheEndStaysOff()
{
    QFETCH(double, stopAfter);
    Session s(pullEngine({QStringLiteral("/nonexistent.sf2")})); // the clock runs without instruments
    const QString song = q(fixture(QStringLiteral("loop_1s.mid")));
    s.send(QStringLiteral("open %1").arg(song));
    s.send(QStringLiteral("set %1 time format milliseconds").arg(song));
    const double bgmLength = s.number(QStringLiteral("status %1 length").arg(song));
    s.send(QStringLiteral("play %1").arg(song));
    int restarts = 0;
    // Stands in for the game's timer: at or past the length it seeks to 0 and plays. It cannot
    // tell a song that ended from one that was stopped at its end, which is what this test is
    // about.
    const auto loopCheck = [&] {
        if (s.number(QStringLiteral("status %1 position").arg(song)) >= bgmLength) {
            s.send(QStringLiteral("seek %1 to 0").arg(song));
            s.send(QStringLiteral("play %1").arg(song));
            ++restarts;
        }
    };

    pull(*s.engine, 600.0);
    loopCheck();
    QCOMPARE(restarts, 0);
    pull(*s.engine, stopAfter);
    QCOMPARE(s.send(QStringLiteral("stop %1").arg(song)), 0);
    const double stoppedAt = s.number(QStringLiteral("status %1 position").arg(song));
    QVERIFY2(stoppedAt < bgmLength, qPrintable(QStringLiteral("stopped song reports %1").arg(stoppedAt)));
    // A stop after 200 ms reports 800. Stops after 400, 450 or 499 ms come when the song has run
    // out and report 999, one below the length, so that the loop check does not start the music
    // again.
    QCOMPARE(stoppedAt, std::min(600.0 + stopAfter, bgmLength - 1));
    for (int tick = 0; tick < 4; ++tick) {
        // The first piece fills up the 500 ms that the stop interrupted, which keeps the checks at
        // the game's distance. With a stop after 450 ms it is 50 ms.
        pull(*s.engine, tick == 0 ? 500.0 - stopAfter : 500.0);
        loopCheck();
    }
    QCOMPARE(restarts, 0);
    QVERIFY(!s.engine->isPlaying());
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), stoppedAt);

    // "あり": the song plays out from where it stopped, and the loop goes on.
    s.send(QStringLiteral("play %1").arg(song));
    // Whether the song goes on from 800 or from 999, half a second is enough to reach the end, so
    // one check gives one restart in all rows.
    pull(*s.engine, 500.0);
    loopCheck();
    QCOMPARE(restarts, 1);
    QVERIFY(s.engine->isPlaying());
    pull(*s.engine, 300.0);
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 300.0);
}

// The game names its files as written ("…/Zorurava.mid"), in whatever folder
// it was installed: blanks, quotes, letters beyond ASCII, and a copy whose
// file names changed case on the way.
void MediaTest::dataFilesOpenWhateverTheirPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("songOnDisk");
    QTest::addColumn<QString>("waveOnDisk");
    QTest::newRow("plain") << "game" << "Zorurava.mid" << "Bellpeal.wav";
    QTest::newRow("blanks") << "my  game" << "Zorurava.mid" << "Bellpeal.wav";
    QTest::newRow("double quote") << "a\"b" << "Zorurava.mid" << "Bellpeal.wav";
    QTest::newRow("quote and blank") << "a\" b" << "Zorurava.mid" << "Bellpeal.wav";
    QTest::newRow("ends in a quote") << "quote\"" << "Zorurava.mid" << "Bellpeal.wav";
    QTest::newRow("non-ASCII") << "ゲーム フォルダ" << "Zorurava.mid" << "Bellpeal.wav";
    QTest::newRow("lower case files") << "game" << "zorurava.mid" << "bellpeal.wav";
    QTest::newRow("upper case files") << "GAME \"X\"" << "ZORURAVA.MID" << "BELLPEAL.WAV";
    QTest::newRow("mixed case files") << "ゲーム" << "zorurava.MID" << "Bellpeal.WAV";
}

void MediaTest::dataFilesOpenWhateverTheirPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, songOnDisk);
    QFETCH(QString, waveOnDisk);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString appFolder = dir.filePath(folder);
    // The fixtures are stored under the name of the row, while the commands below ask for
    // Zorurava.mid and Bellpeal.wav. The rows with other letter case therefore pass only if the
    // lookup ignores case.
    QVERIFY(QFile::copy(fixture(QStringLiteral("format0_tempo.mid")), appFolder + u'/' + songOnDisk));
    QVERIFY(QFile::copy(fixture(QStringLiteral("blip.wav")), appFolder + u'/' + waveOnDisk));
    const QString song = q(appFolder + QStringLiteral("/Zorurava.mid"));

    Session s(pullEngine({QStringLiteral("/nonexistent.sf2")}));
    QCOMPARE(s.send(QStringLiteral("open %1").arg(song)), 0);
    QCOMPARE(s.send(QStringLiteral("set %1 time format milliseconds").arg(song)), 0);
    QCOMPARE(s.number(QStringLiteral("status %1 length").arg(song)), 1500.0);
    QCOMPARE(s.send(QStringLiteral("play %1").arg(song)), 0);
    pull(*s.engine, 200.0);
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 200.0);
    QCOMPARE(s.send(QStringLiteral("stop %1").arg(song)), 0);
    QVERIFY(!s.engine->isPlaying());
    QCOMPARE(s.send(QStringLiteral("seek %1 to 0").arg(song)), 0);
    QCOMPARE(s.send(QStringLiteral("play %1").arg(song)), 0);
    QVERIFY(s.engine->isPlaying());
    // The path goes in without quotes here, since this call takes a file name and not a command
    // line.
    QVERIFY(s.mci.sndPlaySound(appFolder + QStringLiteral("/Bellpeal.wav"), MediaCommands::SndAsync));
    QCOMPARE(s.engine->activeWaveVoices(), 1);
    // Unquoted, the name ends at the first blank; another file names no open device.
    if (folder.contains(u' '))
        QVERIFY(s.send(QStringLiteral("stop %1").arg(appFolder + QStringLiteral("/Zorurava.mid"))) != 0);
    QVERIFY(s.send(QStringLiteral("stop %1").arg(q(appFolder + QStringLiteral("/Other.mid")))) != 0);
    // Both refused stops must have left the song running.
    QVERIFY(s.engine->isPlaying());
    QCOMPARE(s.send(QStringLiteral("close %1").arg(song)), 0);
    QVERIFY(!s.engine->hasSong());
}

void MediaTest::unreadableSongLeavesEveryCommandFailing()
{
    for (const QString &name : {QStringLiteral("missing.mid"), QStringLiteral("truncated.mid"),
                                QStringLiteral("not_midi.mid")}) {
        Session s(pullEngine({QStringLiteral("/nonexistent.sf2")}));
        const QString song = q(fixture(name));
        QVERIFY(s.send(QStringLiteral("open %1").arg(song)) != 0);
        // The game's start-up and loop check carry on without music.
        QVERIFY(s.send(QStringLiteral("set %1 time format milliseconds").arg(song)) != 0);
        // Length and position both read 0. A loop check then finds 0 >= 0 and sends seek and play
        // on every round, so these two have to fail quietly as well.
        QCOMPARE(s.number(QStringLiteral("status %1 length").arg(song)), 0.0);
        QVERIFY(s.send(QStringLiteral("play %1").arg(song)) != 0);
        pull(*s.engine, 100.0);
        QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 0.0);
        QVERIFY(s.send(QStringLiteral("seek %1 to 0").arg(song)) != 0);
        QVERIFY(s.send(QStringLiteral("close %1").arg(song)) != 0);
        QVERIFY(!s.engine->hasSong());
    }
}

void MediaTest::musicWithoutSoundFontRunsSilently()
{
    Session s(pullEngine({QStringLiteral("/nonexistent.sf2")}));
    QVERIFY(!s.engine->hasSynth());
    const QString song = q(fixture(QStringLiteral("loop_1s.mid")));
    s.send(QStringLiteral("open %1").arg(song));
    s.send(QStringLiteral("play %1").arg(song));
    // Exactly 0.0 and not just quiet: with no synthesiser and no sound started, nothing may be
    // written but zeros. The 1200 ms go past the end, where the clock stops at 1000.
    QCOMPARE(rms(pull(*s.engine, 1200.0)), 0.0);
    // The clock still runs, so the game's loop check still sees the end.
    QCOMPARE(s.number(QStringLiteral("status %1 position").arg(song)), 1000.0);
    QVERIFY(!s.engine->isPlaying());
}

void MediaTest::unreadableSoundFontFallsBackToTheNext()
{
    if (!haveSoundFont())
        QSKIP("no General MIDI soundfont on this system");
    // The first file exists but is no soundfont, the second is missing, the third is a real one.
    // The engine has to get past both kinds of failure.
    const QStringList fonts{fixture(QStringLiteral("not_midi.mid")), QStringLiteral("/nonexistent.sf2"),
                            AudioEngine::systemSoundFonts().constFirst()};
    Session s(pullEngine(fonts));
    QVERIFY(s.engine->hasSynth());
    const QString song = q(fixture(QStringLiteral("loop_1s.mid")));
    s.send(QStringLiteral("open %1").arg(song));
    s.send(QStringLiteral("play %1").arg(song));
    QVERIFY(rms(pull(*s.engine, 500.0)) > 0.01);
}

void MediaTest::waveMixedOverMusic()
{
    if (!haveSoundFont())
        QSKIP("no General MIDI soundfont on this system");
    const QString song = q(fixture(QStringLiteral("format1_tempo.mid")));
    const QString blip = fixture(QStringLiteral("blip.wav"));
    const WaveBank::Samples wave = WaveBank::decode(blip, AudioEngine::SampleRate);
    QVERIFY(wave);
    // The sound is recorded at 22050 frames a second and converted to twice that. The whole-number
    // division gives 5512 * 2 = 11024 frames, times the channels.
    QCOMPARE(int(wave->size()), 22050 / 4 * 2 * AudioEngine::Channels); // 0.25 s at twice the rate, stereo

    // The same song rendered twice, once with the sound started together with it.
    Session musicOnly(pullEngine());
    Session mixed(pullEngine());
    for (Session *s : {&musicOnly, &mixed}) {
        s->send(QStringLiteral("open %1").arg(song));
        s->send(QStringLiteral("play %1").arg(song));
    }
    QVERIFY(mixed.mci.sndPlaySound(blip, MediaCommands::SndAsync));
    QCOMPARE(mixed.engine->activeWaveVoices(), 1);
    const std::vector<float> a = pull(*musicOnly.engine, 400.0);
    const std::vector<float> b = pull(*mixed.engine, 400.0);

    QVERIFY(rms(a) > 0.001);
    double maxError = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        // The mix has to be the plain sum of the two, limited to the range from -1 to 1. Behind
        // the end of the sound the music stands alone.
        const float expected = std::clamp(a[i] + (i < wave->size() ? (*wave)[i] : 0.0f), -1.0f, 1.0f);
        maxError = std::max(maxError, double(std::abs(b[i] - expected)));
    }
    QVERIFY2(maxError < 1e-5, qPrintable(QStringLiteral("mix differs by %1").arg(maxError)));
    QVERIFY(rms(std::vector<float>(b.begin(), b.begin() + wave->size())) > rms(a) * 1.05);
    // 400 ms are longer than the quarter second of the sound, so its voice must have been
    // released.
    QCOMPARE(mixed.engine->activeWaveVoices(), 0);
    // The song's clock did not notice the sound.
    QCOMPARE(mixed.number(QStringLiteral("status %1 position").arg(song)), 400.0);
}

void MediaTest::twoWavesOverlap()
{
    Session s(pullEngine({QStringLiteral("/nonexistent.sf2")}));
    const QString blip = fixture(QStringLiteral("blip.wav"));
    const WaveBank::Samples wave = WaveBank::decode(blip, AudioEngine::SampleRate);
    QVERIFY(wave);
    QVERIFY(s.mci.sndPlaySound(blip, MediaCommands::SndAsync));
    const std::vector<float> first = pull(*s.engine, 100.0);
    QVERIFY(s.mci.sndPlaySound(blip, MediaCommands::SndAsync));
    QCOMPARE(s.engine->activeWaveVoices(), 2);
    const std::vector<float> both = pull(*s.engine, 100.0);
    // Both sounds are in the output: the first 100 ms on, the second from its start.
    for (size_t i = 0; i < both.size(); i += 97)
        QCOMPARE(both[i], (*wave)[first.size() + i] + (*wave)[i]);
    // The later sound began at 100 ms and lasts 250, so both are over when 400 ms have been
    // rendered.
    pull(*s.engine, 200.0);
    QCOMPARE(s.engine->activeWaveVoices(), 0);
}

void MediaTest::badWaveFilesAreRefusedQuietly()
{
    Session s(pullEngine({QStringLiteral("/nonexistent.sf2")}));
    // One damaged file, one missing and one that is no wave at all. None may take up a voice or
    // put a sample into the output.
    QVERIFY(!s.mci.sndPlaySound(fixture(QStringLiteral("broken.wav")), MediaCommands::SndAsync));
    QVERIFY(!s.mci.sndPlaySound(fixture(QStringLiteral("no-such.wav")), MediaCommands::SndAsync));
    QVERIFY(!s.mci.sndPlaySound(fixture(QStringLiteral("loop_1s.mid")), MediaCommands::SndAsync));
    QCOMPARE(s.engine->activeWaveVoices(), 0);
    QCOMPARE(rms(pull(*s.engine, 50.0)), 0.0);
}

// With no usable driver SDL's dummy driver plays in real time: the song moves
// with the wall clock although nobody pulls samples.
void MediaTest::dummyDriverTakesOverWithoutDevice()
{
    // Has to come before the engine is built, as this one opens a device. The last line sets the
    // dummy driver again for whatever runs after this test.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    AudioEngine::Options options; // the game's own set-up: device, background loading
    auto engine = std::make_shared<AudioEngine>(options);
    Session s(engine);
    const QString song = q(fixture(QStringLiteral("format1_tempo.mid")));
    // Commands answer before the synthesiser has loaded: the length is ours.
    QCOMPARE(s.send(QStringLiteral("open %1").arg(song)), 0);
    QCOMPARE(s.number(QStringLiteral("status %1 length").arg(song)), 3000.0);
    QCOMPARE(s.send(QStringLiteral("play %1").arg(song)), 0);
    // The driver name is asked only after loading has finished. The commands above run without
    // this wait on purpose.
    QVERIFY(engine->waitUntilReady(10000));
    QCOMPARE(engine->driverName(), QStringLiteral("dummy"));
    QTRY_VERIFY_WITH_TIMEOUT(s.number(QStringLiteral("status %1 position").arg(song)) >= 200.0, 5000);
    QVERIFY(s.mci.sndPlaySound(fixture(QStringLiteral("blip.wav")), MediaCommands::SndAsync));
    // No pull is called here, so the voice can end only because the driver itself keeps asking for
    // samples.
    QTRY_COMPARE_WITH_TIMEOUT(engine->activeWaveVoices(), 0, 5000);
    QCOMPARE(s.send(QStringLiteral("close %1").arg(song)), 0);
    qputenv("SDL_AUDIODRIVER", "dummy");
}

// The tests need an event loop but no window, so this variant runs them without a display.
QTEST_GUILESS_MAIN(MediaTest)
#include "tst_media.moc"
