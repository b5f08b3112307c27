// The shipped music and sound files: well-formed, of the expected length,
// and clean (no clipped samples, no stuck notes).

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

// Checks the shipped wave files and the MIDI song by reading their bytes directly. Each test loads
// a file whole through readData, which gives an empty array when the file cannot be opened, so a
// missing file fails at the first size check. The wave tests walk the RIFF bytes and measure the
// samples; the song test hands its bytes to parseSong and judges the Song that comes back. A Song
// is complete only when its error is empty, so that is tested first.
QByteArray readData(const QString &name)
{
    QFile f(QStringLiteral(VODUZ_DATA_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// These four readers do no bounds check: the caller must know the bytes exist. RIFF numbers are
// little-endian, MIDI numbers big-endian.
quint32 le32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 be32(const QByteArray &b, qsizetype at) { return qFromBigEndian<quint32>(b.constData() + at); }
quint16 be16(const QByteArray &b, qsizetype at) { return qFromBigEndian<quint16>(b.constData() + at); }

// What the song file says, gathered in one pass over its tracks.
struct Song
{
    QString error;
    int division = 0;
    // Keyed by channel from 0; a channel without a note has no entry, so the size is the number of
    // channels that play.
    QMap<int, int> notesPerChannel;
    QSet<int> programChannels;
    QMap<qint64, quint32> tempoAt; // tick -> microseconds per quarter
    qint64 endTick = 0;
    // Note-ons and note-offs that do not pair up, so a stray note-off counts as well as a note
    // left on.
    int hangingNotes = 0;
};

// Reads a variable-length quantity; false when it runs past `end`.
bool readVarLen(const QByteArray &b, qsizetype &pos, qsizetype end, quint32 &value)
{
    // Seven bits a byte, highest first; a set top bit says another byte follows. 0x81 0x48 gives
    // (1 << 7) | 72 = 200. A fourth byte with the bit still set is a failure.
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= end)
            return false;
        const quint8 c = quint8(b.at(pos++));
        value = (value << 7) | (c & 0x7F);
        if (!(c & 0x80))
            return true;
    }
    return false;
}

Song parseSong(const QByteArray &b)
{
    Song song;
    if (b.size() < 14 || !b.startsWith("MThd") || be32(b, 4) != 6) {
        song.error = QStringLiteral("no MThd header");
        return song;
    }
    const int format = be16(b, 8);
    const int tracks = be16(b, 10);
    song.division = be16(b, 12);
    // A division with its top bit set counts SMPTE frames, not ticks per quarter, and would break
    // the length sum in song().
    if (format > 1 || tracks < 1 || (song.division & 0x8000)) {
        song.error = QStringLiteral("unexpected format, track count or division");
        return song;
    }
    // Keyed by channel and pitch. It lives outside the track loop, so a note may start in one
    // track and end in another.
    QMap<QPair<int, int>, int> sounding;
    qsizetype pos = 14;
    for (int t = 0; t < tracks; ++t) {
        if (pos + 8 > b.size() || b.mid(pos, 4) != "MTrk") {
            song.error = QStringLiteral("track %1: no MTrk chunk").arg(t);
            return song;
        }
        const qsizetype end = pos + 8 + be32(b, pos + 4);
        if (end > b.size()) {
            song.error = QStringLiteral("track %1: length runs past the file").arg(t);
            return song;
        }
        pos += 8;
        qint64 tick = 0;
        // Running status does not carry over: a track's first channel event must bring its own
        // status byte.
        quint8 status = 0;
        bool ended = false;
        while (pos < end && !ended) {
            quint32 delta = 0;
            if (!readVarLen(b, pos, end, delta) || pos >= end)
                break;
            tick += delta;
            quint8 c = quint8(b.at(pos));
            if (c == 0xFF) {
                if (pos + 2 > end)
                    break;
                const quint8 type = quint8(b.at(pos + 1));
                quint32 len = 0;
                pos += 2;
                if (!readVarLen(b, pos, end, len) || pos + len > end)
                    break;
                // The tempo is a 24-bit big-endian number: 07 A1 20 is 500000 microseconds, 120
                // quarters a minute.
                if (type == 0x51 && len == 3)
                    song.tempoAt.insert(tick, (quint32(quint8(b.at(pos))) << 16)
                                                  | (quint32(quint8(b.at(pos + 1))) << 8)
                                                  | quint8(b.at(pos + 2)));
                if (type == 0x2F) {
                    ended = true;
                    song.endTick = std::max(song.endTick, tick);
                }
                // Skipping by length also passes over the types not handled here and keeps pos on
                // an event boundary.
                pos += len;
                continue;
            }
            if (c == 0xF0 || c == 0xF7) {
                quint32 len = 0;
                ++pos;
                if (!readVarLen(b, pos, end, len) || pos + len > end)
                    break;
                pos += len;
                continue;
            }
            // A byte with a clear top bit is already data for the last status, so pos stays on it.
            if (c & 0x80) {
                status = c;
                ++pos;
            } else if (!status) {
                break; // running status with nothing to run on
            }
            const int kind = status & 0xF0;
            const int ch = status & 0x0F;
            const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (pos + dataBytes > end)
                break;
            const int d1 = quint8(b.at(pos));
            const int d2 = dataBytes > 1 ? quint8(b.at(pos + 1)) : 0;
            pos += dataBytes;
            // A note-on with velocity 0 means note-off, so it is left to the next branch.
            if (kind == 0x90 && d2 > 0) {
                ++song.notesPerChannel[ch];
                ++sounding[{ch, d1}];
            } else if (kind == 0x80 || kind == 0x90) {
                --sounding[{ch, d1}];
            } else if (kind == 0xC0) {
                song.programChannels.insert(ch);
            }
        }
        // Each break above ends up here with ended still false, so a malformed event becomes an
        // error. On success pos is at the next chunk.
        if (!ended || pos != end) {
            song.error = QStringLiteral("track %1: no end of track at the chunk's end").arg(t);
            return song;
        }
    }
    // Without abs, a note left on (+1) would cancel a stray note-off (-1) on another pitch.
    for (int n : std::as_const(sounding))
        song.hangingNotes += std::abs(n);
    return song;
}

} // namespace

class TstSounds : public QObject
{
    Q_OBJECT

private slots:
    void waveFiles_data();
    void waveFiles();
    void drumRollSwellsToItsHit();
    void song();
};

void TstSounds::waveFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");
    QTest::newRow("bell peal") << QStringLiteral("Bellpeal.wav") << 1.5 << 3.0;
    QTest::newRow("bubble splash") << QStringLiteral("Bubble1.wav") << 0.7 << 1.5;
    QTest::newRow("drum roll") << QStringLiteral("Drumroll.wav") << 1.8 << 3.0;
}

void TstSounds::waveFiles()
{
    QFETCH(QString, name);
    QFETCH(double, minSeconds);
    QFETCH(double, maxSeconds);

    const QByteArray b = readData(name);
    QVERIFY2(b.size() > 12, "missing or empty file");
    QCOMPARE(b.left(4), QByteArray("RIFF"));
    QCOMPARE(b.mid(8, 4), QByteArray("WAVE"));
    // The RIFF size leaves out the id and the size field itself, 8 bytes together.
    QCOMPARE(qsizetype(le32(b, 4)) + 8, b.size());

    // Walk the chunks: the format and the samples may be anywhere.
    int channels = 0, rate = 0, bits = 0, format = 0;
    QByteArray samples;
    for (qsizetype pos = 12; pos + 8 <= b.size();) {
        const QByteArray id = b.mid(pos, 4);
        const qsizetype len = le32(b, pos + 4);
        QVERIFY2(pos + 8 + len <= b.size(), qPrintable("chunk runs past the file: " + id));
        if (id == "fmt ") {
            QVERIFY(len >= 16);
            format = le16(b, pos + 8);
            channels = le16(b, pos + 10);
            rate = int(le32(b, pos + 12));
            bits = le16(b, pos + 22);
        } else if (id == "data") {
            samples = b.mid(pos + 8, len);
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    // Format 1 is plain PCM. A file without a format chunk still has the zeros from above and
    // fails here, before anything is divided by channels or rate.
    QCOMPARE(format, 1);
    QCOMPARE(bits, 16);
    QCOMPARE(rate, 44100);
    QVERIFY(channels == 1 || channels == 2);

    // Counts values over both channels: 264600 bytes of stereo are 132300 values, 66150 frames,
    // 1.5 s.
    const qsizetype count = samples.size() / 2;
    const double seconds = double(count / channels) / rate;
    QVERIFY2(seconds >= minSeconds && seconds <= maxSeconds, qPrintable(QString::number(seconds)));

    int peak = 0;
    for (qsizetype i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(qint16(le16(samples, i * 2)))));
    QVERIFY2(peak < 32767, "a sample sits at full scale: clipped");
    QVERIFY2(peak > 3277, "quieter than -20 dBFS: practically silent");
}

// The party's spotlight counts the score up for 1.5 s: the roll builds up
// under the count and its hit lands as the whole score shows.
void TstSounds::drumRollSwellsToItsHit()
{
    const QByteArray b = readData(QStringLiteral("Drumroll.wav"));
    QVERIFY2(b.size() > 44, "missing Drumroll.wav");
    // assetgen writes it plain: mono, the samples from byte 44.
    QCOMPARE(le16(b, 22), quint16(1));
    QCOMPARE(b.mid(36, 4), QByteArray("data"));
    const qsizetype count = qsizetype(le32(b, 40)) / 2;
    QVERIFY(44 + count * 2 <= b.size());
    constexpr int Window = 441; // 10 ms
    // Mean square of one window, so power and not amplitude. Samples missing past the end count as
    // silence.
    const auto loudness = [&](qsizetype window) {
        double sum = 0;
        for (qsizetype i = window * Window; i < (window + 1) * Window && i < count; ++i) {
            const double s = qint16(le16(b, 44 + i * 2));
            sum += s * s;
        }
        return sum / Window;
    };
    const auto mean = [&](double from, double to) {
        double sum = 0;
        const int first = int(from * 100), last = int(to * 100);
        for (int w = first; w < last; ++w)
            sum += loudness(w);
        return sum / (last - first);
    };
    qsizetype loudest = 0;
    for (qsizetype w = 0; w < count / Window; ++w)
        if (loudness(w) > loudness(loudest))
            loudest = w;
    // Window 148 begins at 1480 ms and window 155 at 1550 ms, so the hit has to fall around 1.5 s.
    QVERIFY2(loudest >= 148 && loudest <= 155, qPrintable(QString::number(loudest * 10) + " ms"));
    QVERIFY2(mean(1.0, 1.45) > 2 * mean(0.0, 0.5), "the roll does not swell");
}

void TstSounds::song()
{
    const QByteArray b = readData(QStringLiteral("Zorurava.mid"));
    QVERIFY2(!b.isEmpty(), "missing Zorurava.mid");
    const Song s = parseSong(b);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));

    QVERIFY2(s.notesPerChannel.size() >= 4, "fewer than four channels play");
    // Channel 9 from 0 is General MIDI's drum channel, which needs no program change. The message
    // counts from 1.
    for (auto it = s.notesPerChannel.cbegin(); it != s.notesPerChannel.cend(); ++it)
        if (it.key() != 9)
            QVERIFY2(s.programChannels.contains(it.key()),
                     qPrintable(QStringLiteral("channel %1 has no program change").arg(it.key() + 1)));
    QCOMPARE(s.hangingNotes, 0);

    QVERIFY2(!s.tempoAt.isEmpty(), "no tempo event");
    // Length through the tempo map, up to the last end of track.
    double seconds = 0.0;
    qint64 tick = 0;
    // The tempo MIDI assumes until the first tempo event.
    quint32 usPerQuarter = 500000;
    // Each round adds the stretch before a tempo event at the tempo that held until then. At 480
    // ticks a quarter, 960 ticks at 500000 make 1 s.
    for (auto it = s.tempoAt.cbegin(); it != s.tempoAt.cend() && it.key() < s.endTick; ++it) {
        seconds += double(it.key() - tick) * usPerQuarter / s.division / 1e6;
        tick = it.key();
        usPerQuarter = it.value();
    }
    // The stretch after the last tempo event; with one tempo at tick 0 it is the whole song.
    seconds += double(s.endTick - tick) * usPerQuarter / s.division / 1e6;
    QVERIFY2(seconds >= 60.0 && seconds <= 120.0, qPrintable(QString::number(seconds)));
}

QTEST_GUILESS_MAIN(TstSounds)
#include "tst_sounds.moc"
