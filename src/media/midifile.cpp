/*
 * Turns the bytes of a MIDI file into a length in ticks and a tempo map, then converts between
 * ticks and milliseconds. Parsing walks the chunks, and each track adds its tempo changes to one
 * shared list while the longest track sets the total. Only after a successful parse is that list
 * sorted and given start times, which both conversions search. Any failure stores its reason and
 * returns false up the chain, leaving the object invalid.
 */
#include "media/midifile.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

quint32 readBigEndian(const uchar *p, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Variable-length quantity: at most four bytes of seven bits each.
bool readVarLen(const uchar *data, qint64 size, qint64 &pos, quint32 &value)
{
    // Example: the bytes 0x81 0x48 give (1 << 7) | 72 = 200. A fourth byte that still has its top
    // bit set is refused, so a value stays below 2^28.
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= size)
            return false;
        const uchar b = data[pos++];
        value = (value << 7) | (b & 0x7f);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// Data bytes that follow a channel status byte.
int channelDataBytes(uchar status)
{
    switch (status & 0xf0) {
    case 0xc0:
    case 0xd0:
        return 1;
    default:
        return 2;
    }
}

} // namespace

MidiFile MidiFile::fromBytes(const QByteArray &bytes)
{
    MidiFile f;
    f.m_valid = f.parse(bytes);
    if (f.m_valid)
        f.buildTempoMap();
    return f;
}

MidiFile MidiFile::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MidiFile f;
        f.fail(QStringLiteral("cannot open %1").arg(path));
        return f;
    }
    return fromBytes(file.readAll());
}

bool MidiFile::fail(const QString &why)
{
    m_error = why;
    return false;
}

bool MidiFile::parse(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    // Fourteen bytes cover the chunk id, its length and the three 16-bit fields, so the fixed
    // offsets read below lie inside the data.
    if (size < 14 || bytes.left(4) != "MThd")
        return fail(QStringLiteral("no MIDI header"));
    const quint32 headerLength = readBigEndian(data + 4, 4);
    if (headerLength < 6 || headerLength > size - 8)
        return fail(QStringLiteral("bad header length"));
    m_format = int(readBigEndian(data + 8, 2));
    m_trackCount = int(readBigEndian(data + 10, 2));
    const quint32 division = readBigEndian(data + 12, 2);
    if (m_format > 2)
        return fail(QStringLiteral("unknown format %1").arg(m_format));
    if (m_trackCount == 0)
        return fail(QStringLiteral("no tracks"));
    // Example: 0xE728 has the high byte -25 and the low byte 40, so 25 * 40 = 1000 ticks per
    // second. A rate of 29 counts as 29.97 for the timing, while m_division keeps the whole-number
    // product.
    if (division & 0x8000) {
        // SMPTE: frames per second (as a negative byte) times ticks per frame.
        const int fps = -int(qint8(division >> 8));
        const int perFrame = int(division & 0xff);
        if (fps <= 0 || perFrame == 0)
            return fail(QStringLiteral("bad SMPTE division"));
        m_smpte = true;
        m_smpteTicksPerSecond = (fps == 29 ? 29.97 : double(fps)) * perFrame;
        m_division = fps * perFrame;
    } else {
        if (division == 0)
            return fail(QStringLiteral("zero division"));
        m_division = int(division);
    }

    // A header longer than six bytes is accepted and its extra bytes are stepped over. The earlier
    // length check keeps this position within the file.
    qint64 pos = 8 + headerLength;
    int tracksRead = 0;
    while (tracksRead < m_trackCount) {
        if (size - pos < 8)
            return fail(QStringLiteral("file ends before track %1").arg(tracksRead + 1));
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 length = readBigEndian(data + pos + 4, 4);
        pos += 8;
        // Compared with the bytes left rather than added to pos first. Once it passes, readTrack
        // can treat the chunk's length as its own bound.
        if (qint64(length) > size - pos)
            return fail(QStringLiteral("chunk runs past the end of the file"));
        if (id == "MTrk") {
            qint64 endTick = 0;
            if (!readTrack(data + pos, length, endTick))
                return false;
            m_totalTicks = std::max(m_totalTicks, endTick);
            ++tracksRead;
        }
        // Chunks of other kinds are skipped, as the file format asks.
        pos += length;
    }
    return true;
}

bool MidiFile::readTrack(const uchar *data, qint64 size, qint64 &endTick)
{
    qint64 pos = 0;
    qint64 tick = 0;
    uchar runningStatus = 0;
    while (pos < size) {
        quint32 delta = 0;
        if (!readVarLen(data, size, pos, delta))
            return fail(QStringLiteral("bad delta time"));
        // Deltas add up to an absolute tick, which lets tempo changes from different tracks be
        // merged later.
        tick += delta;
        if (pos >= size)
            return fail(QStringLiteral("track ends inside an event"));
        uchar status = data[pos];
        if (status & 0x80) {
            ++pos;
        } else {
            // With running status this byte is already the first data byte, so pos stays on it.
            // Zero can mean "none yet" because a real status has its top bit set.
            if (!runningStatus)
                return fail(QStringLiteral("data byte without a status"));
            status = runningStatus;
        }

        if (status == 0xff) {
            if (pos >= size)
                return fail(QStringLiteral("track ends inside a meta event"));
            const uchar type = data[pos++];
            quint32 length = 0;
            if (!readVarLen(data, size, pos, length) || qint64(length) > size - pos)
                return fail(QStringLiteral("meta event runs past its track"));
            if (type == 0x51 && length == 3) {
                const quint32 tempo = readBigEndian(data + pos, 3);
                // A zero tempo is dropped because msToTick divides by it. The start time is a
                // placeholder until buildTempoMap fills it in.
                if (tempo > 0)
                    m_tempos.push_back({tick, tempo, 0.0});
            }
            pos += length;
            if (type == 0x2f)
                break; // end of track: anything after it is not played
            // Meta events cancel running status in practice; be lenient and keep it.
        } else if (status == 0xf0 || status == 0xf7) {
            quint32 length = 0;
            if (!readVarLen(data, size, pos, length) || qint64(length) > size - pos)
                return fail(QStringLiteral("system exclusive runs past its track"));
            pos += length;
            runningStatus = 0;
        } else if (status >= 0xf0) {
            return fail(QStringLiteral("unexpected system message in a file"));
        } else {
            const int need = channelDataBytes(status);
            if (size - pos < need)
                return fail(QStringLiteral("track ends inside a channel message"));
            pos += need;
            runningStatus = status;
        }
    }
    // Without an end-of-track event, this is the tick of the track's last event.
    endTick = tick;
    return true;
}

void MidiFile::buildTempoMap()
{
    // Tempo events of every track form one map; at equal ticks the later one wins.
    std::stable_sort(m_tempos.begin(), m_tempos.end(),
                     [](const TempoChange &a, const TempoChange &b) { return a.tick < b.tick; });
    std::vector<TempoChange> merged;
    // An entry at tick 0 with the default tempo guarantees that a lookup finds one at or before
    // its target. A change at tick 0 overwrites it instead of adding a second.
    merged.push_back({0, 500000, 0.0});
    for (const TempoChange &t : m_tempos) {
        if (t.tick == merged.back().tick)
            merged.back().microsPerQuarter = t.microsPerQuarter;
        else
            merged.push_back(t);
    }
    // Runs in order, since each start time builds on the previous one. With 96 ticks per quarter
    // and 500000 microseconds, a change at tick 96 starts at 500 ms.
    for (size_t i = 1; i < merged.size(); ++i) {
        const TempoChange &prev = merged[i - 1];
        merged[i].startMs = prev.startMs
            + double(merged[i].tick - prev.tick) * prev.microsPerQuarter / 1000.0 / m_division;
    }
    m_tempos = std::move(merged);
}

double MidiFile::tickToMs(qint64 tick) const
{
    if (!m_valid || tick <= 0)
        return 0.0;
    if (m_smpte)
        return double(tick) * 1000.0 / m_smpteTicksPerSecond;
    // Finds the first change after the tick, then steps back to the one in force. If the tempo
    // becomes 250000 at tick 96 (500 ms), tick 192 gives 500 + 250 = 750 ms.
    auto it = std::upper_bound(m_tempos.begin(), m_tempos.end(), tick,
                               [](qint64 t, const TempoChange &c) { return t < c.tick; });
    const TempoChange &c = *(it - 1);
    return c.startMs + double(tick - c.tick) * c.microsPerQuarter / 1000.0 / m_division;
}

qint64 MidiFile::msToTick(double ms) const
{
    if (!m_valid || ms <= 0.0)
        return 0;
    if (m_smpte)
        return qint64(std::floor(ms * m_smpteTicksPerSecond / 1000.0));
    auto it = std::upper_bound(m_tempos.begin(), m_tempos.end(), ms,
                               [](double t, const TempoChange &c) { return t < c.startMs; });
    const TempoChange &c = *(it - 1);
    // Rounds down to a tick already reached. The tiny addition keeps a result such as
    // 95.9999999999, really 96 but for floating-point error, from falling to 95.
    return c.tick + qint64(std::floor((ms - c.startMs) * 1000.0 * m_division / c.microsPerQuarter + 1e-9));
}
