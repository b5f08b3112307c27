#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

// A Standard MIDI File read far enough to know how long the song is and where
// a millisecond falls in ticks. The synthesiser's own player plays the notes;
// it cannot tell us either of these, so the tempo map is read here.
class MidiFile
{
public:
    struct TempoChange
    {
        qint64 tick = 0;
        quint32 microsPerQuarter = 500000;
        double startMs = 0.0; // time of `tick` from the start of the song
    };

    // Reads SMF formats 0, 1 and 2. On failure isValid() is false and
    // errorText() says why; nothing else is meaningful then.
    static MidiFile fromBytes(const QByteArray &bytes);
    static MidiFile fromFile(const QString &path);

    bool isValid() const { return m_valid; }
    QString errorText() const { return m_error; }

    int format() const { return m_format; }
    int trackCount() const { return m_trackCount; }
    // Ticks per quarter note, or ticks per second for SMPTE-timed files.
    int division() const { return m_division; }
    // The tick of the last end of track over all tracks.
    qint64 totalTicks() const { return m_totalTicks; }
    double lengthMs() const { return tickToMs(m_totalTicks); }
    const std::vector<TempoChange> &tempoMap() const { return m_tempos; }

    double tickToMs(qint64 tick) const;
    qint64 msToTick(double ms) const;

private:
    bool fail(const QString &why);
    bool parse(const QByteArray &bytes);
    bool readTrack(const uchar *data, qint64 size, qint64 &endTick);
    void buildTempoMap();

    bool m_valid = false;
    QString m_error;
    int m_format = 0;
    int m_trackCount = 0;
    int m_division = 96;
    bool m_smpte = false;
    double m_smpteTicksPerSecond = 0.0;
    qint64 m_totalTicks = 0;
    std::vector<TempoChange> m_tempos;
};
