// CPU cost of the background music: seconds of CPU per second of music.
//
//   bench_media [song.mid] [seconds]
//
// Without a song it plays assets/data/Zorurava.mid, or, if that is not there
// yet, a stand-in carol of four voices written here. It measures
//   1. the game's own set-up (system media: default device, or SDL's dummy
//      driver) playing in real time with the 500 ms loop check, against the
//      same time with the music stopped;
//   2. the mixer alone, pulled as fast as it goes, per second of music.
// CPU time is the process's (all threads), from std::clock().
#include "media/audioengine.h"
#include "media/mciinterpreter.h"
#include "media/midifile.h"
#include "media/systemmedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QByteArray varLen(quint32 n)
{
    QByteArray out(1, char(n & 0x7f));
    while (n >>= 7)
        out.prepend(char(0x80 | (n & 0x7f)));
    return out;
}

QByteArray be(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xff));
    return out;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

struct Note
{
    quint32 tick, length;
    int channel, key, velocity;
};

QByteArray trackOf(const std::vector<Note> &notes, const QByteArray &head)
{
    struct Ev { quint32 tick; QByteArray raw; };
    std::vector<Ev> evs;
    for (const Note &n : notes) {
        evs.push_back({n.tick, bytes({0x90 | n.channel, n.key, n.velocity})});
        evs.push_back({n.tick + n.length, bytes({0x80 | n.channel, n.key, 0x40})});
    }
    std::stable_sort(evs.begin(), evs.end(), [](const Ev &a, const Ev &b) { return a.tick < b.tick; });
    QByteArray body = head;
    quint32 now = 0;
    for (const Ev &e : evs) {
        body += varLen(e.tick - now) + e.raw;
        now = e.tick;
    }
    body += varLen(0) + QByteArray("\xff\x2f\x00", 3);
    return "MTrk" + be(quint32(body.size()), 4) + body;
}

// About 40 s of a waltz in four voices: melody, chords, bass and bells.
QByteArray standInSong()
{
    const int q = 480;
    const int melody[] = {67, 69, 67, 64, 67, 69, 67, 64, 74, 74, 71, 72, 72, 67, 69, 69,
                          72, 71, 69, 67, 69, 67, 64, 69, 69, 72, 71, 69, 67, 69, 67, 64};
    const int roots[] = {48, 48, 48, 48, 43, 43, 48, 48, 53, 53, 48, 48, 53, 53, 48, 48};
    std::vector<Note> lead, chords, bass, bells;
    quint32 t = 0;
    for (int pass = 0; pass < 3; ++pass) {
        for (int bar = 0; bar < 16; ++bar) {
            const quint32 barStart = t + quint32(bar) * 3 * q;
            lead.push_back({barStart, quint32(2 * q - 20), 0, melody[(bar * 2) % 32], 96});
            lead.push_back({barStart + 2 * q, quint32(q - 20), 0, melody[(bar * 2 + 1) % 32], 90});
            const int r = roots[bar];
            bass.push_back({barStart, quint32(q), 2, r - 12, 100});
            for (int beat = 1; beat < 3; ++beat)
                for (int k : {r + 12, r + 16, r + 19})
                    chords.push_back({barStart + quint32(beat) * q, quint32(q / 2), 1, k, 70});
            bells.push_back({barStart, quint32(q / 4), 3, 84 + (bar % 3) * 2, 60});
        }
        t += 16 * 3 * q;
    }
    auto programs = [](int channel, int program) { return varLen(0) + bytes({0xc0 | channel, program}); };
    const QByteArray tempoTrack = "MTrk" + be(11, 4) + varLen(0) + QByteArray("\xff\x51\x03", 3) + be(400000, 3)
        + varLen(0) + QByteArray("\xff\x2f\x00", 3);
    return "MThd" + be(6, 4) + be(1, 2) + be(5, 2) + be(q, 2) + tempoTrack
        + trackOf(lead, programs(0, 73)) + trackOf(chords, programs(1, 48)) + trackOf(bass, programs(2, 32))
        + trackOf(bells, programs(3, 14));
}

double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// The reply's leading number (the buffer is padded with NULs).
double number(const QString &reply)
{
    return QString(reply).remove(QChar(0)).trimmed().toDouble();
}

QString quoted(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

// Plays for `seconds` of wall time with the game's loop check every 500 ms;
// returns CPU seconds per wall second.
double playRealTime(MediaCommands &media, const QString &device, double seconds, bool music)
{
    QString reply;
    media.mciSendString("status " + device + " length", reply);
    const double length = number(reply);
    media.mciSendString((music ? "play " : "stop ") + device, reply);
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    while (wall.elapsed() < seconds * 1000.0) {
        QThread::msleep(500);
        media.mciSendString("status " + device + " position", reply);
        if (number(reply) >= length) {
            media.mciSendString("seek " + device + " to 0", reply);
            media.mciSendString("play " + device, reply);
        }
    }
    return (cpuSeconds() - cpu0) / (wall.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    double seconds = 10.0;
    QString song = QStringLiteral(VODUZ_DATA_DIR "/Zorurava.mid");
    if (args.size() > 1)
        song = args.at(1);
    if (args.size() > 2)
        seconds = args.at(2).toDouble();

    QTemporaryDir temp;
    QString label = QFileInfo(song).fileName();
    if (!QFileInfo::exists(song)) {
        song = temp.filePath(QStringLiteral("stand-in carol.mid"));
        QFile out(song);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(standInSong());
        out.close();
        label = QStringLiteral("stand-in carol (Zorurava.mid not found)");
    }
    const MidiFile midi = MidiFile::fromFile(song);
    if (!midi.isValid()) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(song), qPrintable(midi.errorText()));
        return 1;
    }
    std::printf("song: %s, %.1f s, format %d, %d tracks\n", qPrintable(label), midi.lengthMs() / 1000.0,
                midi.format(), midi.trackCount());

    // 1. The game's set-up in real time.
    QElapsedTimer setUp;
    setUp.start();
    auto media = createSystemMedia();
    const qint64 constructMs = setUp.elapsed();
    QString reply;
    const QString device = quoted(song);
    media->mciSendString("open " + device, reply);
    media->mciSendString("set " + device + " time format milliseconds", reply);
    const qint64 startUpMs = setUp.elapsed();
    auto &engine = static_cast<MciInterpreter &>(*media).engine();
    engine.waitUntilReady(20000);
    const qint64 readyMs = setUp.elapsed();
    std::printf("set-up: constructor %lld ms, open + time format %lld ms, synthesiser ready after %lld ms%s\n",
                (long long)constructMs, (long long)(startUpMs - constructMs), (long long)readyMs,
                engine.hasSynth() ? "" : " (no soundfont: silent)");
    std::printf("audio driver: %s\n", qPrintable(engine.driverName()));

    // The baseline first, while nothing has sounded yet: after a stop the
    // synthesiser keeps rendering for a few seconds until the notes have died.
    const double stopped = playRealTime(*media, device, seconds, false);
    const double playing = playRealTime(*media, device, seconds, true);
    media->mciSendString("close " + device, reply);

    // 2. The mixer alone, as fast as it goes.
    AudioEngine::Options options;
    options.openDevice = false;
    options.loadInBackground = false;
    AudioEngine pulled(options);
    QFile file(song);
    file.open(QIODevice::ReadOnly);
    pulled.loadSong(file.readAll(), midi);
    pulled.play();
    std::vector<float> buffer(AudioEngine::BufferFrames * AudioEngine::Channels);
    const double musicSeconds = 60.0;
    const int blocks = int(musicSeconds * AudioEngine::SampleRate / AudioEngine::BufferFrames);
    const double cpu0 = cpuSeconds();
    for (int i = 0; i < blocks; ++i) {
        pulled.render(buffer.data(), AudioEngine::BufferFrames);
        if (!pulled.isPlaying()) {
            pulled.seek(0);
            pulled.play();
        }
    }
    const double pulledCpu = (cpuSeconds() - cpu0) / (blocks * double(AudioEngine::BufferFrames) / AudioEngine::SampleRate);

    std::printf("\n%-44s %12s\n", "measure", "CPU s / s");
    std::printf("%-44s %11.2f%%\n", qPrintable(QStringLiteral("real time, music playing (%1 s)").arg(seconds)), playing * 100);
    std::printf("%-44s %11.2f%%\n", qPrintable(QStringLiteral("real time, music stopped (%1 s, baseline)").arg(seconds)), stopped * 100);
    std::printf("%-44s %11.2f%%\n", "real time, cost of the music (difference)", (playing - stopped) * 100);
    std::printf("%-44s %11.2f%%\n", "mixer alone, per second of music (60 s)", pulledCpu * 100);
    std::printf("\ngoal: under 5%% of one core -> %s\n", playing < 0.05 ? "met" : "MISSED");
    return 0;
}
